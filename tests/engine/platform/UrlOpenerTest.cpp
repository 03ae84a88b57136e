#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MemoryLogSink.h"

namespace {

namespace fs = std::filesystem;
using engine::UrlOpener;

struct UrlOpenerTest : ::testing::Test {
    // The opener takes the world by reference to a member declared before it, so the world is
    // already built here. The launcher answers true, which the callback later passes on as
    // "opened".
    UrlOpenerTest() : opener(world) {
        opener.SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // Members are built in this order and destroyed in reverse, so the sink is there before the
    // world and the opener and outlives both.
    engine::MemoryLogSink log;
    engine::World world;
    UrlOpener opener;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(UrlOpenerTest, OnlyTheStorePatternFilledWithAPackageNameIsOpened) {
    opener.SetApplicationIdentifier("com.morvane.upright");
    EXPECT_TRUE(opener.OpenStorePage("market://details?id={0}"));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "market://details?id=com.morvane.upright"}));

    // These stray from the pattern in different ways, among them another scheme, the right pattern
    // with shell text behind it, and a placeholder with nothing around it.
    for (const char* pattern : {"https://example.com/{0}", "market://details?id={0}; rm -rf ~", "{0}", ""}) {
        SCOPED_TRACE(pattern);
        EXPECT_FALSE(opener.OpenStorePage(pattern));
    }
    // The one launch is the accepted call before the loop.
    EXPECT_EQ(launched.size(), 1u) << "a refused link never reaches the launcher";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "only the store page pattern"));
}

TEST_F(UrlOpenerTest, AnIdentifierThatIsNoPackageNameIsRefused) {
    struct Case {
        const char* id;
        bool valid;
    };
    // The accepted identifiers have at least two parts joined by dots, each starting with a letter
    // and going on with letters, digits or underscores. The refused ones break one of these rules:
    // no dot, an empty part, a leading digit, a space or a shell character.
    for (const Case& c : std::vector<Case>{{"com.morvane.upright", true},
                                           {"a.b", true},
                                           {"com.studio_2.game9", true},
                                           {"upright", false},
                                           {"", false},
                                           {"com..upright", false},
                                           {"com.upright.", false},
                                           {"1com.upright", false},
                                           {"com.up right", false},
                                           {"com.up&calc", false},
                                           {"com.x$(reboot)", false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(UrlOpener::IsPackageName(c.id), c.valid);
        // A bad identifier must not leave the last good one in use: "upright" follows
        // "com.studio_2.game9", and opening would succeed if the older one were still filled in.
        opener.SetApplicationIdentifier(c.id);
        // Emptied for each case, so the count below is 1 or 0 and not a running total.
        launched.clear();
        EXPECT_EQ(opener.OpenStorePage(UrlOpener::kStorePagePattern), c.valid);
        EXPECT_EQ(launched.size(), c.valid ? 1u : 0u);
    }
}

TEST_F(UrlOpenerTest, TheIdentifierComesFromASettingsFile) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("upright-url-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The unnamed stream closes at the end of its statement, so the file is complete before it is
    // loaded.
    std::ofstream(folder / "good.json") << R"({"applicationIdentifier": "com.morvane.upright"})";
    std::ofstream(folder / "bad.json") << R"({"applicationIdentifier": "not a package"})";
    std::ofstream(folder / "broken.json") << "{";
    EXPECT_TRUE(opener.LoadApplicationIdentifier(folder / "good.json"));
    EXPECT_EQ(opener.ApplicationIdentifier(), "com.morvane.upright");
    // Loading fails at a different stage each time: the value is no package name, the JSON is cut
    // short, the file does not exist.
    for (const char* file : {"bad.json", "broken.json", "absent.json"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(opener.LoadApplicationIdentifier(folder / file));
        EXPECT_EQ(opener.ApplicationIdentifier(), "com.morvane.upright") << "a bad file changes nothing";
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "absent.json"));
    fs::remove_all(folder);
}

// Without a launcher the stand-in answers as it was told, on the main thread at a frame's start.
TEST(UrlOpenerStandIn, TellsWhetherTheLinkOpenedAtOnceLaterNeverOrWithAFailure) {
    struct Case {
        const char* what;
        engine::StandInAnswer answer;
        int frames;  // until the answer is heard; -1: never
        bool opened;
    };
    // A frame is 1/60 s, so a wait of 0.5 s is over after 30 frames and the answer is heard at the
    // start of frame 31. An answer given at once still waits for frame 1.
    for (const Case& c : {Case{"at once", engine::StandInAnswer::AtOnce(), 1, true},
                          Case{"later", engine::StandInAnswer::Later(0.5), 31, true},
                          Case{"never", engine::StandInAnswer::Never(), -1, false},
                          Case{"failure", engine::StandInAnswer::Failure("no store"), 1, false}}) {
        SCOPED_TRACE(c.what);
        engine::MemoryLogSink log;
        engine::World world;
        UrlOpener& opener = world.Service<UrlOpener>();
        opener.SetApplicationIdentifier("com.morvane.upright");
        opener.SetAnswer(c.answer);
        // The callback copies the current frame number here, so -1 at the end means it was not
        // called.
        int heardAt = -1;
        int frame = 0;
        bool opened = false;
        // True only says that the link was handed over: the "never" and "failure" cases return it
        // too.
        EXPECT_TRUE(opener.OpenStorePage(UrlOpener::kStorePagePattern, [&](bool o) {
            heardAt = frame;
            opened = o;
        }));
        EXPECT_EQ(heardAt, -1) << "never inside the call";
        // Sixty frames are one second, well past the longest wait of 0.5 s. The loop counts in the
        // outer variable because the callback reads it.
        for (frame = 1; frame <= 60; ++frame)
            world.Step(1.0 / 60.0);
        // One frame of tolerance accepts 30 to 32 for the half-second wait, as sums of 1/60 need
        // not land exactly on 0.5.
        if (c.frames < 0)
            EXPECT_EQ(heardAt, -1);
        else
            EXPECT_NEAR(heardAt, c.frames, 1);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(opener.Opened(), std::vector<std::string>{"market://details?id=com.morvane.upright"})
            << "every link handed over is recorded";
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "no store"),
                  c.answer.kind == engine::StandInAnswer::Kind::Failure);
    }
}

TEST_F(UrlOpenerTest, ARefusedLinkIsToldAsNotOpened) {
    opener.SetApplicationIdentifier("com.morvane.upright");
    // Collects both answers in the order they arrive: the refusal is queued like the accepted
    // link, so one step delivers false and then true.
    std::vector<bool> heard;
    EXPECT_FALSE(opener.OpenStorePage("https://example.com/{0}", [&](bool o) { heard.push_back(o); }));
    EXPECT_TRUE(opener.OpenStorePage(UrlOpener::kStorePagePattern, [&](bool o) { heard.push_back(o); }));
    EXPECT_TRUE(heard.empty());
    world.Step(1.0 / 60.0);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// The desktop launcher runs the program found on the PATH with an argument vector: an argument full
// of shell syntax arrives as one argument, untouched, and nothing of it is run.
TEST(UrlOpenerDesktop, RunsTheProgramOnThePathWithAnArgumentVector) {
    const fs::path folder = fs::temp_directory_path() / ("upright-xdg-test-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path script = folder / "xdg-open";
    const fs::path record = folder / "args.txt";
    // The script writes its argument count and then its first argument, so a link split at its
    // spaces would show as a count above 1.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << record.string() << "'\n";
    // The script needs its execute permission to be run from the PATH.
    fs::permissions(script, fs::perms::owner_all);
    // Copied into a string, since the pointer from getenv may no longer be valid after setenv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    // If a shell read this text, the part behind the semicolon would create the file "pwned",
    // whose absence is checked below.
    const std::string tricky = "market://details?id=a.b; touch '" + (folder / "pwned").string() + "' $(id)";
    EXPECT_TRUE(UrlOpener::DesktopLauncher()({"xdg-open", tricky}));
    // The script runs as its own process, so the record is awaited for up to 200 times 10 ms, or 2
    // s.
    for (int i = 0; i < 200 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the record before printf fills it, so its existence does not mean that the
    // text is there yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(record);
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, tricky);
    EXPECT_FALSE(fs::exists(folder / "pwned"));

    ::setenv("PATH", folder.string().c_str(), 1);
    // The PATH now holds this folder alone, so removing the script leaves no xdg-open to be found.
    fs::remove(script);
    engine::MemoryLogSink log;
    EXPECT_TRUE(UrlOpener::DesktopLauncher()({"xdg-open", "market://details?id=a.b"}))
        << "without xdg-open the link is only logged";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "xdg-open is not installed"));
    ::setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(folder);
}

}  // namespace
