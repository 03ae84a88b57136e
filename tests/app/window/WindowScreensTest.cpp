#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/window/ChildProcess.h"
#include "tests/app/window/ListedElement.h"
#include "tests/app/window/PngImage.h"
#include "tests/app/window/WindowTest.h"

namespace {

using Upright::Testing::ChildProcess;
using Upright::Testing::Element;
using Upright::Testing::ParseElement;
using Upright::Testing::PngImage;

// What F12 saved and what the game listed on the screen with it.
struct Picture {
    std::string file;
    std::vector<Element> elements;
    const Element* Find(const std::string& kind, const std::string& name) const {
        for (const Element& e : elements)
            if (e.kind == kind && e.name == name)
                return &e;
        return nullptr;
    }
    const Element* Button(const std::string& name) const { return Find("button", name); }
    const Element* Text(const std::string& name) const { return Find("text", name); }
    std::string TextOf(const std::string& name) const {
        const Element* text = Text(name);
        return text ? text->value : std::string();
    }
    bool HasText(const std::string& characters) const {
        return std::any_of(elements.begin(), elements.end(),
                           [&](const Element& e) { return e.kind == "text" && e.value == characters; });
    }
};

// How much of a rectangle of the picture stands out from its own most common colour: the strokes of
// a text drawn on a plain background, or nothing where the text was not drawn.
double StrokeShare(const PngImage& image, const Element& e) {
    std::vector<PngImage::Rgb> pixels;
    for (int y = std::max(e.top, 0); y < std::min(e.top + e.height, image.height); ++y)
        for (int x = std::max(e.left, 0); x < std::min(e.left + e.width, image.width); ++x)
            pixels.push_back(image.At(x, y));
    if (pixels.empty())
        return 0.0;
    PngImage::Rgb median{};
    for (size_t c = 0; c < median.size(); ++c) {
        std::vector<int> values;
        for (const auto& p : pixels)
            values.push_back(p[c]);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        median[c] = values[values.size() / 2];
    }
    const auto strokes = std::count_if(pixels.begin(), pixels.end(), [&](const PngImage::Rgb& p) {
        return Upright::Testing::ColourDistance(p, median) > 60;
    });
    return static_cast<double>(strokes) / static_cast<double>(pixels.size());
}

// The share of the picture within `distance` of a colour.
double ShareNear(const PngImage& image, PngImage::Rgb colour, int distance) {
    size_t near = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            near += Upright::Testing::ColourDistance(image.At(x, y), colour) <= distance ? 1 : 0;
    return static_cast<double>(near) / (static_cast<double>(image.width) * image.height);
}

// The game in a window under the test's own X server, played as a person plays it: pictures with
// F12 and clicks with xdotool at the rectangles the game lists with each picture.
class WindowScreens : public Upright::Testing::WindowTest {
  protected:
    std::vector<std::string> Command(std::vector<std::string> args) const {
        args.insert(args.begin(), {UPRIGHT_APP_PROGRAM, "--data-dir", folder.Path().string()});
        return args;
    }
    // The frame from which the start screen takes the first tap of a seed's first level: the one
    // after its Ready that closes the loading screen, as the headless run of the same game says.
    std::optional<int> StartScreenFrame(const std::string& seed) const {
        const auto run = ChildProcess::Run(
            {UPRIGHT_APP_PROGRAM, "--headless", "--seed", seed, "--taps", "1", "--frames", "400"},
            Environment());
        int ready = -1;
        size_t start = 0;
        for (size_t end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = run.output.substr(start, end - start);
            int frame = 0;
            if (line.ends_with(": Ready") && std::sscanf(line.c_str(), "frame %d:", &frame) == 1)
                ready = frame;
        }
        if (ready < 0)
            return std::nullopt;
        return ready + 1;
    }
    bool Open(ChildProcess& game) {
        if (!game.Started())
            return false;
        const auto found = ChildProcess::Run(
            {"xdotool", "search", "--sync", "--pid", std::to_string(game.Pid())}, Environment());
        window = found.output.substr(0, found.output.find('\n'));
        return found.status == 0 && !window.empty();
    }
    bool Xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        return ChildProcess::Run(args, Environment()).status == 0;
    }
    bool Click(const Element& e) const {
        return Xdotool({"mousemove", "--window", window, std::to_string(e.CentreX()),
                        std::to_string(e.CentreY()), "click", "1"});
    }
    // F12, then the listed elements up to the picture's own line.
    std::optional<Picture> Take(ChildProcess& game) const {
        const size_t from = game.Output().size();
        if (!Xdotool({"key", "--window", window, "F12"}))
            return std::nullopt;
        const auto line = game.WaitForLine("screenshot ");
        if (!line)
            return std::nullopt;
        Picture picture;
        const size_t colon = line->find(": ");
        const size_t comma = line->find(", bottle at ");
        if (colon == std::string::npos || comma == std::string::npos)
            return std::nullopt;
        picture.file = line->substr(colon + 2, comma - colon - 2);
        const std::string& out = game.Output();
        const size_t until = out.find(*line, from);
        size_t start = out.rfind('\n', from) == std::string::npos ? 0 : out.rfind('\n', from) + 1;
        for (size_t end; start < until && (end = out.find('\n', start)) != std::string::npos; start = end + 1)
            if (auto e = ParseElement(out.substr(start, end - start)))
                picture.elements.push_back(*e);
        return picture;
    }
    // Pictures until one shows what `shows` asks for; the count only guards the test.
    template <class Shows>
    std::optional<Picture> TakeUntil(ChildProcess& game, Shows shows) const {
        for (int tries = 0; tries < 200; ++tries) {
            std::optional<Picture> picture = Take(game);
            if (!picture || shows(*picture))
                return picture;
        }
        return std::nullopt;
    }
    void Quit(ChildProcess& game) const {
        EXPECT_TRUE(Xdotool({"key", "--window", window, "Escape"}));
        EXPECT_EQ(game.Wait(), 0) << game.Output();
    }

    std::string window;
};

// On real time, as a player starts: the start screen with its title and hint, the settings panel
// that slides its switches in, a click on the start area, and the HUD with the level's numbers and
// the bar that fills as the bottle goes.
TEST_F(WindowScreens, TheStartScreenStartsTheLevelAndTheHudFollowsIt) {
    ChildProcess game(Command({"--seed", "1"}), Environment());
    ASSERT_TRUE(Open(game)) << game.Error() << game.Output();
    ASSERT_TRUE(PassStartUpAdvert(game, window, ": Ready\n", 2)) << "the loading screen closes\n" << game.Output();

    const auto start = TakeUntil(game, [](const Picture& p) { return p.Button("TapArea") != nullptr; });
    ASSERT_TRUE(start) << game.Output();
    EXPECT_EQ(start->TextOf("Title"), "UPRIGHT");
    EXPECT_EQ(start->TextOf("Hint"), "TAP TO JUMP");
    EXPECT_EQ(start->TextOf("Coin"), "0");
    EXPECT_EQ(start->Button("BtnSound"), nullptr) << "the settings panel is slid out of the screen";
    const PngImage startImage = PngImage::Read(start->file);
    for (const char* name : {"Title", "Hint"})
        EXPECT_GT(StrokeShare(startImage, *start->Text(name)), 0.08)
            << name << " is drawn where it is listed";

    const Element* settings = start->Button("BtnSetting");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Click(*settings));
    // A button is listed once a click on its middle would reach it.
    const auto panel = TakeUntil(game, [](const Picture& p) {
        return p.Button("BtnAlarm") && p.Button("BtnSound") && p.Button("BtnMusic");
    });
    ASSERT_TRUE(panel) << "the settings panel slides in with its three switches\n" << game.Output();
    ASSERT_TRUE(Click(*settings));  // and out again
    ASSERT_TRUE(TakeUntil(game, [](const Picture& p) { return p.Button("BtnMusic") == nullptr; }));
    EXPECT_EQ(game.Output().find(": Play"), std::string::npos) << "a button press is not the start tap";

    const Element* tapArea = start->Button("TapArea");
    ASSERT_NE(tapArea, nullptr);
    ASSERT_TRUE(Click(*tapArea));
    ASSERT_TRUE(game.WaitForLine(": Play")) << game.Output();
    const auto hud = TakeUntil(game, [](const Picture& p) {
        return p.Find("slider", "Progress") && std::stod(p.Find("slider", "Progress")->value) > 0.2;
    });
    ASSERT_TRUE(hud) << "the bar fills as the bottle goes\n" << game.Output();
    EXPECT_TRUE(hud->HasText("1")) << "the level played";
    EXPECT_TRUE(hud->HasText("2")) << "the next one";
    EXPECT_NE(hud->Button("BtnExitGame"), nullptr) << "the restart button in play";
    EXPECT_EQ(hud->Button("TapArea"), nullptr) << "the start screen closed";
    // Along the bar: the filled part differs from the part still to go.
    const PngImage hudImage = PngImage::Read(hud->file);
    const Element& bar = *hud->Find("slider", "Progress");
    const double value = std::stod(bar.value);
    const int y = bar.CentreY();
    const auto filled = hudImage.At(bar.left + static_cast<int>(bar.width * value * 0.5), y);
    const auto empty = hudImage.At(bar.left + static_cast<int>(bar.width * (1.0 + value) * 0.5), y);
    EXPECT_GT(Upright::Testing::ColourDistance(filled, empty), 60) << "at " << value;
    Quit(game);
}

// A won level, its taps scripted on the fixed clock: the win screen names the level and counts up
// its coins, and its CONTINUE button, clicked where it is, pays them and starts the next level.
TEST_F(WindowScreens, TheWinScreenCountsItsCoinsAndContinuePaysThem) {
    const auto first = StartScreenFrame("3");
    ASSERT_TRUE(first);
    const std::string taps = std::to_string(*first + 28) + "," + std::to_string(*first + 108);
    ChildProcess game(Command({"--seed", "3", "--taps", taps, "--window"}), Environment());
    ASSERT_TRUE(Open(game)) << game.Error() << game.Output();
    ASSERT_TRUE(game.WaitForLine(": Win")) << game.Output();

    const auto win = TakeUntil(game, [](const Picture& p) { return p.TextOf("CoinEarn") == "50"; });
    ASSERT_TRUE(win) << "the coins count up to the level's reward\n" << game.Output();
    EXPECT_EQ(win->TextOf("LevelName"), "LEVEL 1");
    EXPECT_EQ(win->TextOf("Coin"), "0") << "nothing is paid before a button is pressed";
    const PngImage image = PngImage::Read(win->file);
    EXPECT_GT(StrokeShare(image, *win->Text("CoinEarn")), 0.08) << "the coins are drawn where listed";
    EXPECT_GT(StrokeShare(image, *win->Text("LevelName")), 0.08);
    const Element* cont = win->Button("Continue");
    ASSERT_NE(cont, nullptr);
    ASSERT_NE(win->Button("RewardX2"), nullptr);

    ASSERT_TRUE(Click(*cont));
    ASSERT_TRUE(game.WaitForLine(": Ready")) << "the next level is loaded\n" << game.Output();
    const auto next = TakeUntil(game, [](const Picture& p) { return p.TextOf("Coin") == "50"; });
    ASSERT_TRUE(next) << "the coin total ticks up to the payment\n" << game.Output();
    EXPECT_EQ(next->Button("Continue"), nullptr) << "the win screen closed";
    Quit(game);
}

// A lost level with adverts on: the lose screen shows how far the bottle came; its revive, clicked,
// plays a rewarded advert as a full-screen card that counts down, and the bottle is back in play.
TEST_F(WindowScreens, TheLoseScreenShowsThePercentageAndTheReviveRunsTheAdvertCard) {
    const auto first = StartScreenFrame("3");
    ASSERT_TRUE(first);
    // The second jump's double jump comes late, and the bottle flies past the finish into the lava.
    const std::string taps =
        std::to_string(*first + 28) + "," + std::to_string(*first + 108) + "," + std::to_string(*first + 127);
    ChildProcess game(Command({"--seed", "3", "--taps", taps, "--window", "--remote-config",
                               UPRIGHT_SOURCE_DIR "/tests/fixtures/services/ads_on.json"}),
                      Environment());
    ASSERT_TRUE(Open(game)) << game.Error() << game.Output();
    ASSERT_TRUE(game.WaitForLine(": Lose")) << game.Output();

    const auto lose = TakeUntil(game, [](const Picture& p) { return p.Button("Revive") != nullptr; });
    ASSERT_TRUE(lose) << game.Output();
    const std::string percent = lose->TextOf("Process");
    int value = -1;
    ASSERT_EQ(std::sscanf(percent.c_str(), "%d%%", &value), 1) << percent;
    EXPECT_EQ(percent, std::to_string(value) + "%");
    EXPECT_GT(value, 100) << "the bottle flew past the finish, and the share is not held at 100";
    const PngImage image = PngImage::Read(lose->file);
    EXPECT_GT(StrokeShare(image, *lose->Text("Process")), 0.08) << "the percentage is drawn where listed";
    ASSERT_NE(lose->Button("Continue"), nullptr);

    ASSERT_TRUE(Click(*lose->Button("Revive")));
    const auto card = TakeUntil(game, [](const Picture& p) { return p.Text("Countdown") != nullptr; });
    ASSERT_TRUE(card) << "the advert shows\n" << game.Output();
    EXPECT_TRUE(card->HasText("ADVERT: rewarded"));
    EXPECT_EQ(card->Button("Revive"), nullptr) << "the card covers the lose screen's buttons";
    EXPECT_NE(card->Button(kAdvertClose), nullptr);
    EXPECT_GT(ShareNear(PngImage::Read(card->file), {18, 20, 31}, 12), 0.5) << "the card covers the screen";
    ASSERT_TRUE(game.WaitForLine(": Play")) << "revived once the advert has played\n" << game.Output();
    const auto back = TakeUntil(game, [](const Picture& p) { return p.Text("Countdown") == nullptr; });
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Button("Revive"), nullptr) << "the lose screen closed";
    Quit(game);
}

// The pictures of a scripted run on the fixed clock, each with what the game listed before it.
std::vector<Picture> ScriptedPictures(const std::string& output) {
    std::vector<Picture> pictures;
    Picture next;
    size_t start = 0;
    for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        if (auto e = ParseElement(line)) {
            next.elements.push_back(*e);
        } else if (line.starts_with("screenshot frame ")) {
            const size_t colon = line.find(": ");
            const size_t comma = line.find(", bottle at ");
            if (colon != std::string::npos && comma != std::string::npos)
                next.file = line.substr(colon + 2, comma - colon - 2);
            pictures.push_back(std::move(next));
            next = Picture{};
        }
    }
    return pictures;
}

// The window's first picture is the loading screen: its caption and its bar near the start; by the
// gameplay scene's first frame the launch scene has filled the bar's first half under it.
TEST_F(WindowScreens, TheFirstPictureIsTheLoadingScreenAndTheBootFillsHalfItsBar) {
    const std::string first = (folder.Path() / "first.png").string();
    const std::string gameplay = (folder.Path() / "gameplay.png").string();
    const auto run = ChildProcess::Run(
        Command({"--screenshot", "0:" + first, "--screenshot", "1:" + gameplay}), Environment());
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_NE(run.output.find("screenshot frame 0: " + first), std::string::npos) << run.output;
    const std::vector<Picture> pictures = ScriptedPictures(run.output);
    ASSERT_EQ(pictures.size(), 2u) << run.output;
    const Picture& boot = pictures[0];
    const Element* caption = boot.Text("Caption");
    ASSERT_NE(caption, nullptr) << run.output;
    EXPECT_EQ(caption->value, "Loading");
    const Element* bar = boot.Find("slider", "LoadingBar");
    ASSERT_NE(bar, nullptr) << run.output;
    // With the services answering at once the first stages pass in the first frames, each run
    // starting at its own beginning: the bar stands at most at the last launch stage's start.
    EXPECT_LE(std::stod(bar->value), 0.31) << "the bar has only begun";
    EXPECT_EQ(boot.Button("TapArea"), nullptr) << "no screen of the game under the loading";
    const PngImage image = PngImage::Read(boot.file);
    ASSERT_EQ(image.width, 720);
    EXPECT_GT(StrokeShare(image, *caption), 0.05) << "the caption is drawn where it is listed";

    const Element* later = pictures[1].Find("slider", "LoadingBar");
    ASSERT_NE(later, nullptr) << "the loading screen is still up when the gameplay scene comes";
    EXPECT_NEAR(std::stod(later->value), 0.5, 0.03) << "the launch scene fills the bar's first half";
}

}  // namespace
