/*
 * Checks that text is escaped so that it stays on one line and cannot steer a terminal, first
 * through OneLine directly and then through a warning captured from stderr.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/OneLine.h"

namespace {

TEST(OneLine, EscapesWhatCouldBreakOrControlALineAndKeepsOtherText) {
    // The nul case passes its length, 8, because a plain literal would end at the nul. Backslashes
    // are doubled so that an escape typed in the text stays distinct from one added here. Bytes
    // that are not valid UTF-8, such as the overlong E0 80 80 or the surrogate ED A0 80, are
    // escaped one by one.
    const struct {
        std::string text;
        std::string printed;
    } cases[] = {
        {"GameData", "GameData"},
        {"two\nlines\r\n", "two\\nlines\\r\\n"},
        {"tab\there", "tab\\there"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"\x1b[2Jclear", "\\x1B[2Jclear"},
        {"del\x7f", "del\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},  // é ✓ stay
        {"line\xe2\x80\xa8sep\xe2\x80\xa9", "line\\u2028sep\\u2029"},
        {"next\xc2\x85line \xc2\x9b", "next\\u0085line \\u009B"},
        {"bad \xff\xc3 \xe0\x80\x80 \xed\xa0\x80", "bad \\xFF\\xC3 \\xE0\\x80\\x80 \\xED\\xA0\\x80"},
        {"cut \xe2\x9c", "cut \\xE2\\x9C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::OneLine(c.text), c.printed);
}

TEST(OneLine, TheConsoleLogPrintsAnEntryQuotingADamagedNameOnOneLine) {
    testing::internal::CaptureStderr();
    engine::Log::Warning("object 'Block\n[error] fake'");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] object 'Block\\n[error] fake'\n");
}

}  // namespace
