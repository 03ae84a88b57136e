/*
 * Checks where the data folder is placed and how it is created. Locate works the path out from an
 * override and environment values passed in by the tests, so most cases do not depend on the
 * machine; Ensure also creates the folder, and is run inside a temporary directory. Failures are
 * read from the result's error text, and for creation from the log as well.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/platform/DataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;

TEST(DataFolderTest, LocatesTheFolderByTheXdgRules) {
    struct Case {
        const char* name;
        std::string overridePath, xdgDataHome, home, expected;
    };
    // The application's folder name is added to the environment's paths but not to an override,
    // which is used exactly as given. A relative XDG path is skipped in favour of home.
    const std::vector<Case> cases = {
        {"xdg data home", "", "/xdg/data", "/home/u", "/xdg/data/upright"},
        {"home fallback", "", "", "/home/u", "/home/u/.local/share/upright"},
        {"relative xdg is ignored", "", "relative/data", "/home/u", "/home/u/.local/share/upright"},
        {"override wins", "/explicit/dir", "/xdg/data", "/home/u", "/explicit/dir"},
        {"override without environment", "/explicit/dir", "", "", "/explicit/dir"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataFolder::Result result = DataFolder::Locate(c.overridePath, {c.xdgDataHome, c.home});
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_EQ(result.path, fs::path(c.expected));
    }
}

TEST(DataFolderTest, NoEnvironmentAndNoOverrideIsAClearError) {
    DataFolder::Result result = DataFolder::Locate({}, {"", ""});
    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.path.empty());
    // The error has to name the option with which the user can get past it.
    EXPECT_NE(result.error.find("--data-dir"), std::string::npos);
}

TEST(DataFolderTest, ARelativeOverrideIsTakenFromTheWorkingDirectory) {
    DataFolder::Result result = DataFolder::Locate("some/dir", {"", ""});
    EXPECT_EQ(result.path, fs::current_path() / "some/dir");
}

TEST(DataFolderTest, TheProcessEnvironmentIsRead) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because changing the variable may invalidate the text that getenv points to.
    // Afterwards the pointer is used only to tell whether the variable was set.
    std::string restore = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/from/env", 1);
    EXPECT_EQ(DataFolder::Environment::FromProcess().xdgDataHome, "/from/env");
    // Puts the variable back, or removes it if there was none, because the environment is shared
    // by the whole test process. The check above does not return on failure, so this is reached
    // either way.
    if (saved)
        ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

class DataFolderCreationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "upright-data-XXXXXX").string();
        // mkdtemp writes the generated name over the X's, so it needs the string's own writable
        // buffer, and the root is taken from the pattern only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        std::error_code ec;
        // The overload with an error code does not throw, so a failed clean-up does not hide the
        // result of the test.
        fs::remove_all(_root, ec);
    }
    fs::path _root;
    engine::MemoryLogSink _log;
};

TEST_F(DataFolderCreationTest, CreatesTheFolderWithItsParentsPrivately) {
    // Even the home folder does not exist yet, so every level from there down has to be created.
    DataFolder::Result result = DataFolder::Ensure({}, {"", (_root / "home").string()});

    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.path, _root / "home/.local/share/upright");
    EXPECT_TRUE(fs::is_directory(result.path));
    struct stat info {};
    ASSERT_EQ(::stat(result.path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner,
    // none for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_TRUE(DataFolder::Ensure({}, {"", (_root / "home").string()}).Ok());  // already there
}

TEST_F(DataFolderCreationTest, AFolderThatCannotBeCreatedIsReported) {
    // A regular file where a parent folder is needed makes creation fail for any user, even one
    // whom permissions would not stop.
    std::ofstream(_root / "file") << "in the way";

    DataFolder::Result result = DataFolder::Ensure(_root / "file/data", {"", ""});

    EXPECT_FALSE(result.Ok());
    EXPECT_TRUE(result.path.empty());
    EXPECT_NE(result.error.find("not a folder"), std::string::npos) << result.error;
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "cannot create the data folder"));
}

}  // namespace
