/*
 * Tests a store of 32-bit integer settings that is kept as a versioned JSON file. Many tests
 * change one store and then open a second on the same path, because only a fresh store shows what
 * reached the disk. A successful change is in the file when the call returns, with no Flush
 * needed. A file that is unusable as a whole is moved aside under a numbered name, while a single
 * bad entry is only left out with a warning. Each test works in a temporary folder of its own and
 * reads the warnings from the fixture's log sink.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/MemoryLogSink.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::MemoryLogSink;
using engine::SettingsStore;

// Reads in binary, so a comparison with the written text is exact to the byte. A file that cannot
// be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so a store opened afterwards sees the whole text.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "upright-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        engine::Log::SetConsoleEnabled(true);
        // With an error code remove_all reports a failed removal here instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    fs::path File() const { return SettingsStore::FileIn(_folder); }

    fs::path _folder;
    MemoryLogSink _log;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenInTheDocumentedFormat) {
    {
        // This store is gone at the end of the block, so the reopened one can only get its values
        // from the file.
        SettingsStore store(File());
        EXPECT_TRUE(store.SetInt("MUSIC_KEY", 1));
        // The two ends of the 32-bit range must come back exactly, neither wrapped nor clamped.
        EXPECT_TRUE(store.SetInt("LOW", std::numeric_limits<int32_t>::min()));
        EXPECT_TRUE(store.SetInt("HIGH", std::numeric_limits<int32_t>::max()));
        EXPECT_TRUE(store.SetInt("GONE", 7));
        EXPECT_TRUE(store.DeleteKey("GONE"));
    }
    SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("MUSIC_KEY"), 1);
    EXPECT_EQ(reopened.GetInt("LOW"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened.GetInt("HIGH"), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(reopened.HasKey("GONE"));
    EXPECT_EQ(reopened.GetInt("GONE", -5), -5);

    auto json = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(json["version"], 1);
    // The whole object is compared, so a trace of the deleted "GONE" would fail here.
    EXPECT_EQ(json["values"], (nlohmann::json{{"HIGH", 2147483647}, {"LOW", -2147483648}, {"MUSIC_KEY", 1}}));
    EXPECT_EQ(_log.Count(LogLevel::Warning) + _log.Count(LogLevel::Error), 0u);

    EXPECT_TRUE(reopened.DeleteAll());
    // A new store reads the file again, which shows that DeleteAll reached the disk.
    EXPECT_FALSE(SettingsStore(File()).HasKey("MUSIC_KEY"));
}

TEST_F(SettingsStoreTest, ChangesThatChangeNothingDoNotWrite) {
    SettingsStore store(File());
    ASSERT_TRUE(store.SetInt("A", 1));
    fs::remove(File());  // any write from here on would bring the file back

    // Setting the value already held and deleting an absent key both succeed without a write, so
    // the removed file stays away.
    EXPECT_TRUE(store.SetInt("A", 1));
    EXPECT_TRUE(store.DeleteKey("absent"));
    EXPECT_FALSE(fs::exists(File()));

    EXPECT_TRUE(store.SetInt("A", 2));
    EXPECT_EQ(SettingsStore(File()).GetInt("A"), 2);
    // Clearing a store that holds nothing is no change either, and creates no file.
    SettingsStore empty(_folder / "other.json");
    EXPECT_TRUE(empty.DeleteAll());
    EXPECT_FALSE(fs::exists(_folder / "other.json"));
}

TEST_F(SettingsStoreTest, AWriteKilledBeforeItsRenameLeavesTheOldFile) {
    SettingsStore(File()).SetInt("LEVEL", 3);
    std::string before = ReadText(File());
    // What a process killed mid-write leaves: a partial temporary file beside the real one.
    WriteText(engine::AtomicFile::TemporaryPathFor(File()), "{\"version\":1,\"values\":{\"LEVEL\":");

    SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("LEVEL"), 3);
    // Opening the store neither takes values from the partial file nor rewrites the real one.
    EXPECT_EQ(ReadText(File()), before);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0u);

    // The leftover temporary file must not block the next write, which ends with no temporary file
    // beside the real one.
    EXPECT_TRUE(reopened.SetInt("LEVEL", 4));
    EXPECT_EQ(SettingsStore(File()).GetInt("LEVEL"), 4);
    EXPECT_FALSE(fs::exists(engine::AtomicFile::TemporaryPathFor(File())));
}

TEST_F(SettingsStoreTest, AnUnusableFileIsKeptAsideAndDefaultsApply) {
    // The damage includes JSON cut short, a top level that is no object, a version that is
    // missing, 2 or text, values that are missing or an array, and a key whose byte 0xFF is not
    // UTF-8.
    const std::vector<std::string> damaged = {
        "",
        "{\"version\":1,\"values\":{\"A\":",
        "[1, 2]",
        "{\"values\":{\"A\":1}}",
        "{\"version\":2,\"values\":{\"A\":1}}",
        "{\"version\":\"1\",\"values\":{\"A\":1}}",
        "{\"version\":1}",
        "{\"version\":1,\"values\":[1]}",
        "{\"version\":1,\"values\":{\"\xff\":1}}",
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i]);
        fs::path file = _folder / ("case" + std::to_string(i) + ".json");
        // Each case has a file of its own, so the number is 1 each time: case3.json is kept as
        // case3.json.corrupt-1.
        fs::path kept = file.string() + ".corrupt-1";
        WriteText(file, damaged[i]);
        _log.Clear();

        SettingsStore store(file);
        // Several cases hold a readable "A": 1, yet nothing is taken from a file that is refused
        // as a whole.
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_TRUE(_log.Contains(LogLevel::Warning, kept.string()));
        // The file is moved rather than copied. That keeps its bytes for later and frees the path
        // for the next write.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(ReadText(kept), damaged[i]);
        EXPECT_TRUE(store.SetInt("A", 9));
        EXPECT_EQ(SettingsStore(file).GetInt("A"), 9);
    }
}

TEST_F(SettingsStoreTest, AnEntryThatIsNotAnIntegerIsLeftOutAndEveryOtherIsKept) {
    // Each value is valid JSON but no 32-bit integer: 2147483648 is one above the highest,
    // -2147483649 one below the lowest, and true or "1" is not converted.
    const struct {
        const char* key;
        std::string value;
    } bad[] = {
        {"FRACTION", "1.5"},     {"BOOLEAN", "true"},
        {"TEXT", "\"1\""},       {"NULL", "null"},
        {"ABOVE", "2147483648"}, {"BELOW", "-2147483649"},
        {"ARRAY", "[1]"},        {"OBJECT", "{\"a\": 1}"},
        {"new\\nline", "0.5"},   {"LONG", "\"" + std::string(300, 'x') + "\""},
    };
    std::string values = "\"MUSIC_KEY\": 1, \"TUTORIAL_STEP_KEY\": 4";
    for (const auto& entry : bad)
        values += std::string(", \"") + entry.key + "\": " + entry.value;
    WriteText(File(), "{\"version\": 1, \"values\": {" + values + "}}");

    SettingsStore store(File());

    EXPECT_EQ(store.GetInt("MUSIC_KEY"), 1);
    EXPECT_EQ(store.GetInt("TUTORIAL_STEP_KEY"), 4);
    // One warning for each bad entry, ten in all, and none for the two good ones.
    EXPECT_EQ(_log.Count(LogLevel::Warning), std::size(bad));
    for (const auto& entry : bad) {
        SCOPED_TRACE(entry.key);
        EXPECT_FALSE(store.HasKey(entry.key));
        EXPECT_TRUE(_log.Contains(LogLevel::Warning, std::string("\"") + entry.key + "\" holds "));
    }
    EXPECT_TRUE(_log.Contains(LogLevel::Warning,
                              "\"FRACTION\" holds 1.5, not a 32-bit integer; that entry is "
                              "left out and its setting reads as its default"));
    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "\"OBJECT\" holds an object"));
    // The key with an escaped line break must be logged in its escaped form, so that one warning
    // stays on one line.
    for (const engine::LogEntry& entry : _log.Entries())
        EXPECT_EQ(entry.message.find('\n'), std::string::npos) << entry.message;
    // Bad entries alone do not make the file unusable, so it is not moved aside.
    EXPECT_FALSE(fs::exists(File().string() + ".corrupt-1"));

    // The next change writes the good entries only.
    EXPECT_TRUE(store.SetInt("SOUND_KEY", 1));
    // Drops the ten earlier warnings. None after the reopen shows that the bad entries are gone
    // from the file too.
    _log.Clear();
    SettingsStore reopened(File());
    EXPECT_EQ(reopened.GetInt("MUSIC_KEY"), 1);
    EXPECT_EQ(reopened.GetInt("TUTORIAL_STEP_KEY"), 4);
    EXPECT_EQ(reopened.GetInt("SOUND_KEY"), 1);
    EXPECT_EQ(_log.Count(LogLevel::Warning), 0u);
}

TEST_F(SettingsStoreTest, AnEarlierKeptFileIsNeverOverwritten) {
    // The first number is taken, so the damaged file has to go to the next free one, 2.
    fs::path first = File().string() + ".corrupt-1";
    WriteText(first, "kept before");
    WriteText(File(), "damaged");

    SettingsStore store(File());

    EXPECT_EQ(ReadText(first), "kept before");
    EXPECT_EQ(ReadText(File().string() + ".corrupt-2"), "damaged");
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsKeptAside) {
    fs::create_directory(File());  // opens, but any read fails

    SettingsStore store(File());

    EXPECT_TRUE(_log.Contains(LogLevel::Warning, "unusable"));
    // The directory itself is moved aside, so the path is free for the regular file that SetInt
    // writes next.
    EXPECT_TRUE(fs::is_directory(File().string() + ".corrupt-1"));
    EXPECT_TRUE(store.SetInt("A", 1));
    EXPECT_EQ(SettingsStore(File()).GetInt("A"), 1);
}

TEST_F(SettingsStoreTest, AFailedWriteIsReportedAndTheValueHoldsForTheRun) {
    // A regular file where the folder should be: no write can succeed, whoever runs the test.
    fs::path blocked = _folder / "blocked";
    WriteText(blocked, "");
    SettingsStore store(SettingsStore::FileIn(blocked));

    // False tells that the save failed, but the value is kept in memory and the next GetInt
    // returns it.
    EXPECT_FALSE(store.SetInt("A", 5));
    EXPECT_EQ(store.GetInt("A"), 5);
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "cannot save"));
    EXPECT_FALSE(store.LastWriteError().empty());
    // Flush tries the write again and fails for the same reason.
    EXPECT_FALSE(store.Flush());

    // Puts a real folder where the file stood, so the unchanged path of the store can now be
    // written.
    fs::remove(blocked);
    fs::create_directory(blocked);
    EXPECT_TRUE(store.SetInt("A", 5));  // unchanged, but the file is behind: written now
    EXPECT_TRUE(store.LastWriteError().empty());
    EXPECT_EQ(SettingsStore(SettingsStore::FileIn(blocked)).GetInt("A"), 5);
}

TEST_F(SettingsStoreTest, KeysWithAnyCharactersRoundTrip) {
    // "version" and "values" are also names the file format uses at its top level and must not be
    // confused with them. The key with a nul inside is given its length of 10, as a plain literal
    // would end at the nul.
    const std::vector<std::string> keys = {
        "",
        "version",
        "values",
        "with \"quotes\"",
        "back\\slash",
        "new\nline\ttab\r",
        std::string("nul\0inside", 10),
        "\x01\x1f control",
        "Ünïcødé ✓ 🙂",
        "{\"json\": [1]}",
        std::string(2000, 'k'),
    };
    {
        SettingsStore store(File());
        // The values run from -3 to 7, different for each key and none equal to the default of
        // 100, so a mixed-up or lost key shows.
        for (size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(store.SetInt(keys[i], static_cast<int>(i) - 3));
    }
    SettingsStore reopened(File());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(reopened.HasKey(keys[i])) << i;
        EXPECT_EQ(reopened.GetInt(keys[i], 100), static_cast<int>(i) - 3) << i;
    }
    // A key cut off at its nul would be found under this shorter name.
    EXPECT_FALSE(reopened.HasKey(std::string("nul", 3)));
}

TEST_F(SettingsStoreTest, AKeyThatIsNotUtf8IsRefused) {
    // The key is refused before anything changes: it is not held in memory, and no file is
    // created.
    SettingsStore store(File());
    EXPECT_FALSE(store.SetInt("bad \xff\xfe key", 1));
    EXPECT_FALSE(store.HasKey("bad \xff\xfe key"));
    EXPECT_TRUE(_log.Contains(LogLevel::Error, "UTF-8"));
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(SettingsStoreTest, AnInMemoryStoreTouchesNoFile) {
    SettingsStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("A", 4), 4);
    EXPECT_TRUE(store.SetInt("A", 1));
    EXPECT_TRUE(store.SetInt("B", 2));
    EXPECT_EQ(store.GetInt("A", 4), 1);
    EXPECT_TRUE(store.DeleteKey("A"));
    EXPECT_FALSE(store.HasKey("A"));
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("B"));
    // The fixture's folder was created empty, so anything in it now would have come from this
    // store.
    EXPECT_TRUE(fs::is_empty(_folder));
}

}  // namespace
