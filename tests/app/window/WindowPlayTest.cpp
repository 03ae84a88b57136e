#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/SettingsFileFormat.h"
#include "engine/prefs/SettingsStore.h"
#include "game/manager/GameSetting.h"
#include "sdk/save_data/SaveManager.h"
#include "tests/app/window/ChildProcess.h"
#include "tests/app/window/CloseRequest.h"
#include "tests/app/window/ListedElement.h"
#include "tests/app/window/PngImage.h"
#include "tests/app/window/WindowTest.h"

namespace {

using Upright::Testing::ChildProcess;
using Upright::Testing::PngImage;

// What the game prints for each picture it saves.
struct Shot {
    std::string file;
    float x = 0, y = 0;            // the bottle's centre in the picture, pixels from the top left
    float wx = 0, wy = 0, wz = 0;  // and in the world
};

std::optional<Shot> ParseShot(const std::string& line) {
    const size_t colon = line.find(": ");
    const size_t comma = line.find(", bottle at ");
    const size_t world = line.find(", world ");
    if (colon == std::string::npos || comma == std::string::npos || world == std::string::npos)
        return std::nullopt;
    Shot shot;
    shot.file = line.substr(colon + 2, comma - colon - 2);
    if (std::sscanf(line.c_str() + comma, ", bottle at %f %f", &shot.x, &shot.y) != 2 ||
        std::sscanf(line.c_str() + world, ", world %f %f %f", &shot.wx, &shot.wy, &shot.wz) != 3)
        return std::nullopt;
    return shot;
}

float Distance(const Shot& a, const Shot& b) {
    return std::hypot(a.wx - b.wx, a.wy - b.wy, a.wz - b.wz);
}

// The sky behind a row: what most of the row shows (its per-channel median).
PngImage::Rgb RowBackground(const PngImage& image, int y) {
    PngImage::Rgb median{};
    for (size_t c = 0; c < median.size(); ++c) {
        std::vector<int> values;
        for (int x = 0; x < image.width; ++x)
            values.push_back(image.At(x, y)[c]);
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        median[c] = values[values.size() / 2];
    }
    return median;
}

// The pixels that differ between two pictures of one size.
struct Difference {
    size_t count = 0;
    int left = 0, top = 0, right = -1, bottom = -1;  // the box around them
    bool Holds(float x, float y, float margin) const {
        return x >= left - margin && x <= right + margin && y >= top - margin && y <= bottom + margin;
    }
};

Difference Compare(const PngImage& a, const PngImage& b) {
    Difference d;
    d.left = a.width;
    d.top = a.height;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (Upright::Testing::ColourDistance(a.At(x, y), b.At(x, y)) > 24) {
                ++d.count;
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
    return d;
}

double ChangedShare(const PngImage& a, const PngImage& b) {
    return static_cast<double>(Compare(a, b).count) / (static_cast<double>(a.width) * a.height);
}

// A data folder whose save starts the game with this skin on the bottle.
bool SaveWithSkin(const std::filesystem::path& folder, int skin) {
    using MorvaneSdk::GameTool::SaveData::SaveManager;
    std::filesystem::create_directories(folder);
    SaveManager::SetDataFolder(folder);
    MorvaneSdk::GameTool::SaveData::GameData data;
    data.PlayerBodyID = skin;
    const bool saved = SaveManager::SaveGameDataToFile(data);
    SaveManager::SetDataFolder({});
    return saved;
}

// A data folder of a player who reached the third level (saved level 2) on a fresh install: the
// double-jump lesson is still to come.
bool SaveBeforeTheLesson(const std::filesystem::path& folder) {
    using MorvaneSdk::GameTool::SaveData::SaveManager;
    std::filesystem::create_directories(folder);
    SaveManager::SetDataFolder(folder);
    MorvaneSdk::GameTool::SaveData::GameData data;
    data.Level = 2;
    const bool saved = SaveManager::SaveGameDataToFile(data);
    SaveManager::SetDataFolder({});
    engine::SettingsStore settings(engine::SettingsStore::FileIn(folder));
    return saved && settings.SetInt("TUTORIAL_STEP_KEY", 1) && settings.Flush();
}

float Luminance(const PngImage::Rgb& c) {
    return 0.2126f * float(c[0]) + 0.7152f * float(c[1]) + 0.0722f * float(c[2]);
}

// A data folder of a player on level 3 with coins, who has been through the tutorial, so the start
// screen shows the shop button and the shop both its tabs.
bool ShopPlayer(const std::filesystem::path& folder, int coins) {
    using MorvaneSdk::GameTool::SaveData::SaveManager;
    std::filesystem::create_directories(folder);
    SaveManager::SetDataFolder(folder);
    MorvaneSdk::GameTool::SaveData::GameData data;
    data.IsNotFirstGame = true;
    data.Level = 3;
    data.Coin = coins;
    const bool saved = SaveManager::SaveGameDataToFile(data);
    SaveManager::SetDataFolder({});
    const engine::SettingsValues settings{{std::string(Upright::GameSetting::Tutorial_Key), 1},
                                          {std::string(Upright::GameSetting::Tutorial_Step_Key), 8}};
    std::FILE* file = std::fopen((folder / engine::SettingsStore::kFileName).string().c_str(), "w");
    if (!file)
        return false;
    const std::string text = engine::SettingsFileFormat::Encode(settings);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written && saved;
}

// The distinct colours of a box of the picture: a drawn icon has hundreds, a flat shape a few.
size_t DistinctColoursIn(const PngImage& image, int left, int top, int right, int bottom) {
    std::vector<PngImage::Rgb> colours;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            colours.push_back(image.At(x, y));
    std::sort(colours.begin(), colours.end());
    return static_cast<size_t>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

class WindowPlay : public Upright::Testing::WindowTest {
  protected:
    std::string File(const std::string& name) const { return (folder.Path() / name).string(); }
    ChildProcess::Finished Game(std::vector<std::string> args) const {
        args.insert(args.begin(), UPRIGHT_APP_PROGRAM);
        return ChildProcess::Run(args, Environment());
    }
    // The id of the game's window, once it exists.
    std::string WindowOf(const ChildProcess& game) const {
        const auto found = ChildProcess::Run(
            {"xdotool", "search", "--sync", "--pid", std::to_string(game.Pid())}, Environment());
        EXPECT_EQ(found.status, 0) << found.output;
        return found.output.substr(0, found.output.find('\n'));
    }
    void XDoTool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        const auto done = ChildProcess::Run(args, Environment());
        EXPECT_EQ(done.status, 0) << done.output;
    }
    // F12 in the window, and the picture the game says it saved.
    std::optional<Shot> Screenshot(ChildProcess& game, const std::string& window) const {
        XDoTool({"key", "--window", window, "F12"});
        const auto line = game.WaitForLine("screenshot ");
        return line ? ParseShot(*line) : std::nullopt;
    }
    static std::vector<Shot> Shots(const std::string& output) {
        std::vector<Shot> shots;
        size_t start = 0;
        for (size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
            if (output.compare(start, 11, "screenshot ") == 0)
                if (auto shot = ParseShot(output.substr(start, end - start)))
                    shots.push_back(*shot);
        return shots;
    }
};

// Pictures on the fixed clock: the level waiting for its first tap (the loading screen is up until
// frame 122), then a scripted tap's jump.
TEST_F(WindowPlay, PicturesShowTheLevelAndAScriptedJump) {
    const auto run =
        Game({"--seed", "1", "--taps", "181", "--screenshot", "123:" + File("first.png"), "--screenshot",
              "171:" + File("rest.png"), "--screenshot", "191:" + File("flight.png")});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<Shot> shots = Shots(run.output);
    ASSERT_EQ(shots.size(), 3u) << run.output;
    const PngImage first = PngImage::Read(shots[0].file);
    const PngImage rest = PngImage::Read(shots[1].file);
    const PngImage flight = PngImage::Read(shots[2].file);
    ASSERT_EQ(first.width, 720);
    ASSERT_EQ(first.height, 1280);
    ASSERT_EQ(rest.width, 720);
    ASSERT_EQ(flight.width, 720);

    EXPECT_GT(first.DistinctColours(), 1000u) << "the first frame is not blank";
    EXPECT_GT(Upright::Testing::ColourDistance(first.At(360, 1), RowBackground(first, 1280 / 4)), 12)
        << "the sky runs from its top colour towards the horizon's";
    EXPECT_GT(shots[2].wy, shots[1].wy + 0.5f) << "the tap's jump lifts the bottle off its block";
    EXPECT_GT(ChangedShare(rest, flight), 0.05) << "the level moves past as the bottle flies";
}

// Two pictures of one moment that differ only in the bottle's skin: what changes is the bottle, and
// it is where the game says the bottle is.
TEST_F(WindowPlay, TheBottleIsDrawnWhereTheGameSaysItIs) {
    std::vector<Shot> shots;
    for (int skin : {0, 2}) {
        const std::filesystem::path data = folder.Path() / ("skin" + std::to_string(skin));
        ASSERT_TRUE(SaveWithSkin(data, skin));
        const auto run = Game({"--seed", "1", "--data-dir", data.string(), "--screenshot",
                               "171:" + (data / "rest.png").string()});
        ASSERT_EQ(run.status, 0) << run.output;
        const std::vector<Shot> found = Shots(run.output);
        ASSERT_EQ(found.size(), 1u) << run.output;
        shots.push_back(found.front());
    }
    const Difference changed = Compare(PngImage::Read(shots[0].file), PngImage::Read(shots[1].file));
    ASSERT_GT(changed.count, 100u) << "the two skins look different";
    EXPECT_LT(changed.right - changed.left, 160) << "only the bottle changed";
    EXPECT_LT(changed.bottom - changed.top, 240) << "only the bottle changed";
    for (const Shot& shot : shots)
        EXPECT_TRUE(changed.Holds(shot.x, shot.y, 2.0f))
            << shot.x << " " << shot.y << " outside " << changed.left << "-" << changed.right << " x "
            << changed.top << "-" << changed.bottom;
}

// The double-jump lesson as a player sees it: the level's second jump carries the bottle into the
// lesson's area, where the game stands still under a dark overlay with the bottle in its hole.
TEST_F(WindowPlay, TheDoubleJumpLessonStopsThePictureWithTheBottleInTheOverlaysHole) {
    const std::filesystem::path data = folder.Path() / "lesson";
    ASSERT_TRUE(SaveBeforeTheLesson(data));
    const auto run = Game({"--seed", "1", "--data-dir", data.string(), "--taps", "175,243", "--screenshot",
                           "253:" + (data / "before.png").string(), "--screenshot",
                           "293:" + (data / "lesson.png").string(), "--screenshot",
                           "353:" + (data / "later.png").string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<Shot> shots = Shots(run.output);
    ASSERT_EQ(shots.size(), 3u) << run.output;
    const PngImage before = PngImage::Read(shots[0].file);
    const PngImage lesson = PngImage::Read(shots[1].file);
    const PngImage later = PngImage::Read(shots[2].file);
    EXPECT_EQ(Distance(shots[1], shots[2]), 0.0f) << "the bottle stands still in the air";
    // The bottle's surroundings too, down to the top of the danger floor a little below it (its
    // stripes run on real time and keep moving).
    size_t changed = 0;
    for (int y = int(shots[1].y) - 140; y <= int(shots[1].y) + 80; ++y)
        for (int x = int(shots[1].x) - 110; x <= int(shots[1].x) + 110; ++x)
            changed += Upright::Testing::ColourDistance(lesson.At(x, y), later.At(x, y)) > 24;
    EXPECT_EQ(changed, 0u) << "and the picture around it";
    EXPECT_GT(shots[1].wy, 1.5f) << "over the gap, above the blocks";

    // Beside the bottle, inside the hole, the level shows as it did before the lesson; as far again
    // to the side, outside the hole, it is darkened.
    const int x = int(shots[1].x), y = int(shots[1].y) - 110;
    const int away = x + 240 < lesson.width ? x + 240 : x - 240;
    EXPECT_GT(Luminance(lesson.At(x, y)), 0.8f * Luminance(before.At(x, y))) << "in the hole";
    EXPECT_LT(Luminance(lesson.At(away, y)), 0.6f * Luminance(before.At(away, y))) << "under the overlay";
}

// A player's session on real time: a click on the window starts the level with the first jump,
// F12 saves what the window shows, Escape quits. The click waits for the start screen: the loading
// screen, and the app-open advert that may follow it, take every touch before that.
TEST_F(WindowPlay, AClickMakesTheBottleJumpAndEscapeQuits) {
    ChildProcess game({UPRIGHT_APP_PROGRAM, "--seed", "1", "--data-dir", folder.Path().string()},
                      Environment());
    ASSERT_TRUE(game.Started()) << game.Error();
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    // The level's first Ready comes under the loading screen, the second when it closes.
    ASSERT_TRUE(PassStartUpAdvert(game, window, ": Ready\n", 2)) << game.Output();
    auto xdotool = [&](std::vector<std::string> args) { XDoTool(std::move(args)); };
    auto screenshot = [&] { return Screenshot(game, window); };

    const std::optional<Shot> resting = screenshot();
    ASSERT_TRUE(resting) << game.Output();
    EXPECT_EQ(std::filesystem::path(resting->file).parent_path(), folder.Path() / "screenshots");
    xdotool({"mousemove", "--window", window, "360", "640", "click", "1"});
    ASSERT_TRUE(game.WaitForLine(": Play")) << game.Output();
    // Pictures until one shows the bottle away from where it stood; the count only guards the test.
    std::optional<Shot> moved;
    for (int tries = 0; tries < 100 && !moved; ++tries) {
        const std::optional<Shot> shot = screenshot();
        ASSERT_TRUE(shot) << game.Output();
        if (Distance(*shot, *resting) > 0.3f)
            moved = shot;
    }
    ASSERT_TRUE(moved) << "the bottle never left its block\n" << game.Output();
    EXPECT_GT(ChangedShare(PngImage::Read(resting->file), PngImage::Read(moved->file)), 0.01);

    xdotool({"key", "--window", window, "Escape"});
    EXPECT_EQ(game.Wait(), 0) << game.Output();
}

// The window manager's close button ends the game as the player expects.
TEST_F(WindowPlay, ClosingTheWindowQuits) {
    ChildProcess game({UPRIGHT_APP_PROGRAM, "--seed", "1", "--data-dir", folder.Path().string()},
                      Environment());
    ASSERT_TRUE(game.Started()) << game.Error();
    ASSERT_TRUE(game.WaitForLine(": Start")) << game.Output();
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(Upright::Testing::AskToClose(display.Name(), window));
    EXPECT_EQ(game.Wait(), 0) << game.Output();
}

// The shop as a player reaches it: a click on the start screen's shop button, a click on the trail
// tab, pictures with the items' icons, a random unlock paid from the saved coins and a click on the
// close button. The game answers on real time, slowly on a loaded machine: each step waits for what
// it should bring (a picture that shows it, the save file that stores it) rather than for a still
// picture, which a slow run can take between two blinks of the unlock.
TEST_F(WindowPlay, TheShopOpensFromItsButtonShowsItsIconsAndUnlocksAtRandom) {
    using MorvaneSdk::GameTool::SaveData::SaveManager;
    ASSERT_TRUE(ShopPlayer(folder.Path(), 1000));
    ChildProcess game({UPRIGHT_APP_PROGRAM, "--seed", "1", "--data-dir", folder.Path().string()},
                      Environment());
    ASSERT_TRUE(game.Started()) << game.Error();
    const std::string window = WindowOf(game);
    ASSERT_FALSE(window.empty());
    // The start screen is first built under the loading screen; the second Start comes when the
    // loading has gone and its buttons can be clicked.
    ASSERT_TRUE(PassStartUpAdvert(game, window, ": Start\n", 2)) << game.Output();
    auto xdotool = [&](std::vector<std::string> args) { XDoTool(std::move(args)); };
    // Where a player clicks, in the 720 x 1280 window: the layouts' reference pixels.
    auto click = [&](int x, int y) {
        xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
    };
    auto screenshot = [&]() -> std::optional<PngImage> {
        const std::optional<Shot> shot = Screenshot(game, window);
        return shot ? std::optional<PngImage>(PngImage::Read(shot->file)) : std::nullopt;
    };
    constexpr auto kPatience = std::chrono::seconds(90);
    // The first picture that shows what is wanted, or none once patience runs out.
    auto pictureThat = [&](const std::function<bool(const PngImage&)>& shows) -> std::optional<PngImage> {
        for (const auto until = std::chrono::steady_clock::now() + kPatience; std::chrono::steady_clock::now() < until;)
            if (std::optional<PngImage> shot = screenshot(); !shot || shows(*shot))
                return shot;
        return std::nullopt;
    };
    auto savedGame = [&] {
        SaveManager::SetDataFolder(folder.Path());
        auto saved = SaveManager::LoadGameDataFromFile();
        SaveManager::SetDataFolder({});
        return saved;
    };
    // A tab's button shows its focus colour on a spot clear of its label.
    const PngImage::Rgb focus{250, 140, 51};
    auto focused = [&](const PngImage& shot, int x) {
        return Upright::Testing::ColourDistance(shot.At(x, 530), focus) < 30;
    };

    // The shop button takes the click once nothing covers it: the game lists it with a picture only
    // then (not under the loading screen, nor under the start-up advert's card).
    std::optional<PngImage> start;
    for (const auto until = std::chrono::steady_clock::now() + kPatience;
         !start && std::chrono::steady_clock::now() < until;) {
        const size_t from = game.Output().size();
        std::optional<PngImage> shot = screenshot();
        ASSERT_TRUE(shot) << game.Output();
        if (game.Output().find("  button SkinButton: ", from) != std::string::npos)
            start = std::move(shot);
    }
    ASSERT_TRUE(start) << "the start screen's shop button is never clear to click\n" << game.Output();
    click(125, 1045);  // the start screen's shop button
    const std::optional<PngImage> skins =
        pictureThat([&](const PngImage& shot) { return ChangedShare(*start, shot) > 0.3 && focused(shot, 75); });
    ASSERT_TRUE(skins) << "the shop covers the start screen on its skin tab\n" << game.Output();
    // The first cell (the skin on the bottle) and a locked one beside it, each with a drawn icon.
    EXPECT_GT(DistinctColoursIn(*skins, 56, 650, 172, 790), 150u) << "the first skin's icon";
    EXPECT_GT(DistinctColoursIn(*skins, 220, 650, 336, 790), 100u) << "a locked skin's icon";

    click(518, 556);  // the trail tab
    const std::optional<PngImage> trails = pictureThat([&](const PngImage& shot) { return focused(shot, 390); });
    ASSERT_TRUE(trails) << "the trail tab opens\n" << game.Output();
    EXPECT_GT(ChangedShare(*skins, *trails), 0.03) << "the trail grid replaces the skins";
    EXPECT_GT(DistinctColoursIn(*trails, 56, 650, 172, 790), 150u) << "the first trail's icon";

    // The random unlock at the bottom of the panel, which keeps clear of the advert banner's strip:
    // clicked where the game listed it with the last picture, as a button a click reaches.
    const std::optional<Upright::Testing::Element> unlock =
        Upright::Testing::LastListed(game.Output(), "button", "RandomUnlock");
    ASSERT_TRUE(unlock) << "the random unlock is never clear to click\n" << game.Output();
    click(unlock->CentreX(), unlock->CentreY());
    bool stored = false;
    for (const auto until = std::chrono::steady_clock::now() + kPatience;
         !stored && std::chrono::steady_clock::now() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stored = savedGame().Coin == 0;
    }
    ASSERT_TRUE(stored) << "the unlock is paid and stored\n" << game.Output();
    const std::optional<PngImage> unlocked = screenshot();
    ASSERT_TRUE(unlocked) << game.Output();
    click(72, 190);  // the close button
    ASSERT_TRUE(pictureThat([&](const PngImage& shot) { return ChangedShare(*unlocked, shot) > 0.3; }))
        << "the shop's panel is gone\n" << game.Output();
    xdotool({"key", "--window", window, "Escape"});
    ASSERT_EQ(game.Wait(), 0) << game.Output();

    const auto saved = savedGame();
    EXPECT_EQ(saved.Coin, 0) << "the unlock cost 1000 coins, once";
    ASSERT_TRUE(saved.ListTrails);
    int owned = 0;
    for (const auto& trail : *saved.ListTrails)
        owned += trail.IsBuyed ? 1 : 0;
    EXPECT_EQ(owned, 2) << "the plain trail and the one unlocked";
    EXPECT_NE(saved.PlayerTrailID, 0) << "and equipped";
}

}  // namespace
