/*
 * Checks that the data folder option is taken out of a command line and that the other words are
 * left in order. One test runs a table over word lists edited in place, the other starts from an
 * argument array in the form main receives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/DataDirArgument.h"

namespace {

using engine::DataDirArgument;
using Words = std::vector<std::string>;

TEST(DataDirArgumentTest, TakesTheOptionOutOfTheArguments) {
    struct Case {
        Words args;
        std::string dataDir;
        bool ok;
        Words rest;
    };
    // When the option is repeated the last one wins, and both are removed. A missing or empty
    // value is an error. A longer name that merely starts the same is left alone, and so is
    // everything after a bare double dash.
    const std::vector<Case> cases = {
        {{}, "", true, {}},
        {{"--headless", "-v"}, "", true, {"--headless", "-v"}},
        {{"--data-dir", "/d", "--headless"}, "/d", true, {"--headless"}},
        {{"--headless", "--data-dir=/d e"}, "/d e", true, {"--headless"}},
        {{"--data-dir=/a", "--data-dir", "/b"}, "/b", true, {}},
        {{"--data-dir"}, "", false, {}},
        {{"--data-dir="}, "", false, {}},
        {{"--data-dir", ""}, "", false, {}},
        {{"--data-directory=/x"}, "", true, {"--data-directory=/x"}},
        {{"--", "--data-dir", "/d"}, "", true, {"--", "--data-dir", "/d"}},
    };
    for (const Case& c : cases) {
        // A copy, because Take edits the list it is given and the messages below print the
        // original words.
        Words args = c.args;
        DataDirArgument::Result result = DataDirArgument::Take(args);
        EXPECT_EQ(result.dataDir, c.dataDir) << testing::PrintToString(c.args);
        EXPECT_EQ(result.Ok(), c.ok) << testing::PrintToString(c.args);
        EXPECT_EQ(args, c.rest) << testing::PrintToString(c.args);
    }
}

TEST(DataDirArgumentTest, ReadsMainsArgumentsWithoutTheProgramName) {
    const char* argv[] = {"upright", "--data-dir", "/d", "--headless"};
    Words rest;
    // The count of 4 includes the program name, which must not turn up among the remaining words.
    DataDirArgument::Result result = DataDirArgument::Take(4, argv, rest);
    EXPECT_EQ(result.dataDir, "/d");
    EXPECT_EQ(rest, Words{"--headless"});
}

}  // namespace
