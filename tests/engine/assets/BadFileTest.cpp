/*
 * Feeds faulty object files to the loader and checks both the message and that nothing else
 * changed. The main test walks a table of fixture keys: for each it loads a good scene, notes the
 * state of the world, tries the bad file and compares. The nesting test writes its own files to a
 * temporary folder instead, since their depth follows the parser's limit, and fetches them as
 * prefabs through the cache without loading a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/ObjectFileParser.h"
#include "engine/assets/Prefab.h"
#include "engine/core/MemoryLogSink.h"
#include "tests/engine/assets/TestTypes.h"

namespace {

using namespace assets_test;
using engine::LogLevel;
using testing::HasSubstr;

// One load that must fail, with the texts that must all appear in its one message.
struct BadFile {
    const char* key;
    std::vector<std::string> pieces;  // the file, the object, the field, the fault
};

// The key "bad/absent" must stay without a file, as the missing file is its fault. Keys for prefab
// and data faults name the file that uses the broken asset, so their messages must carry the error
// up from the inner file to the outer one.
const std::vector<BadFile> kBadFiles = {
    {"bad/malformed", {"bad/malformed.json: malformed JSON at line 4, column 21: syntax error"}},
    {"bad/version2", {"bad/version2.json: unsupported version 2 (this build reads version 1)"}},
    {"bad/no_version", {"bad/no_version.json: \"version\" is missing"}},
    {"bad/absent", {"unknown asset key 'bad/absent': there is no file bad/absent.json"}},
    {"../assets/scenes/plain", {"invalid asset key '../assets/scenes/plain'"}},
    {"bad/unknown_type",
     {"bad/unknown_type.json: object 'Root/Child' (id \"kid\"), component 'Nope': unknown component type "
      "'Nope'"}},
    {"bad/missing_required",
     {"bad/missing_required.json: object 'Root/Child', component 'Needy', field '_needed': required field is "
      "missing"}},
    {"bad/mistyped",
     {"bad/mistyped.json: object 'Holder' (id \"holder\"), component 'AllKinds', field '_count': expected an "
      "integer, "
      "got a string"}},
    {"bad/mistyped_nested",
     {"bad/mistyped_nested.json: object 'Holder'", "field '_levels[1].ID': expected an integer"}},
    {"bad/out_of_range", {"bad/out_of_range.json: object 'Holder'", "field '_count': integer out of range"}},
    {"bad/short_vector", {"field '_v3': expected an array of 3 numbers, got 2 elements"}},
    {"bad/bad_curve", {"field '_curve': key 1 does not come after the previous key in time"}},
    {"bad/enum_name", {"field '_moodByName': 'Furious' is not a name of enum Mood (Calm, Angry, Sleepy)"}},
    {"bad/dangling",
     {"bad/dangling.json: object 'Holder', component 'Probe', field '_peer': dangling reference \"ghost\""}},
    {"bad/wrong_ref_type",
     {"object 'Holder', component 'AllKinds', field '_probe': reference \"bare\" names an object without a "
      "Probe "
      "component"}},
    {"bad/duplicate_id", {"bad/duplicate_id.json: object 'Two': id \"twin\" is used twice in this file"}},
    {"bad/bad_layer", {"bad/bad_layer.json: object 'Deep': \"layer\" must be an integer from 0 to 31"}},
    {"bad/unknown_asset",
     {"object 'Holder', component 'AllKinds', field '_channel': cannot load data asset 'data/nothing': "
      "unknown asset "
      "key 'data/nothing'"}},
    {"bad/wrong_asset_type", {"field '_catalogue': asset 'data/channel' is a Channel, not a Catalogue"}},
    {"bad/unknown_reference_key", {"field '_screen': unknown asset key 'ui/nothing'"}},
    {"bad/bad_key", {"field '_screen': invalid asset key '../secret'"}},
    {"bad/data_cycle",
     {"field '_catalogue'", "cycle of assets: data/cycle_a -> data/cycle_b -> data/cycle_a"}},
    {"bad/unknown_prefab",
     {"bad/unknown_prefab.json: object 'Missing' (prefab \"prefabs/nothing\"): cannot instantiate prefab "
      "'prefabs/nothing': unknown asset key"}},
    {"bad/broken_prefab",
     {"bad/broken_prefab.json: object 'Instance' (prefab \"prefabs/broken\")",
      "prefabs/broken.json: object 'Broken', component 'Needy', field '_needed': required field is missing"}},
    {"bad/prefab_cycle",
     {"bad/prefab_cycle.json: object 'Loop' (prefab \"prefabs/cycle_a\")",
      "cycle of assets: prefabs/cycle_a -> prefabs/cycle_b -> prefabs/cycle_a"}},
    {"bad/call_unknown_method",
     {"bad/call_unknown_method.json: object 'Panel', component 'Switchboard', field '_onPress[0].method': "
      "Switchboard has no method 'Explode' that a callback can call (it has Ring, Dial, Say, Tune, Mute)"}},
    {"bad/call_unknown_component",
     {"object 'Panel', component 'Switchboard', field '_onPress[0].component': 'Nope' is not a registered "
      "component type"}},
    {"bad/call_target_without_component",
     {"object 'Panel', component 'Switchboard', field '_onPress[0].target': reference \"bare\" names an object "
      "without a Switchboard component"}},
    {"bad/call_dangling_target",
     {"object 'Panel', component 'Switchboard', field '_onPress[0].target': dangling reference \"ghost\""}},
    {"bad/call_wrong_argument", {"field '_onPress[0].argument': expected an integer, got a string"}},
    {"bad/call_missing_argument", {"field '_onPress[0].argument': method 'Say' needs an argument: a string"}},
    {"bad/call_argument_not_taken", {"field '_onPress[0].argument': method 'Ring' takes no argument"}},
    {"bad/call_not_an_object",
     {"field '_onPress[0]': expected a call {\"target\", \"component\", \"method\"}, got a string"}},
    {"bad/call_without_target", {"field '_onPress[0].target': a call needs a target: {\"ref\": \"id\"}"}},
};

// Each file starts with good objects: a rejected file must leave none of them, run none of their
// creation steps, and leave the scene loaded before it alone.
TEST(BadFiles, AreRejectedWholeWithOneMessageNamingFileObjectAndField) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.key);
        // A new harness for each case keeps cached assets and leftover objects of one bad file
        // from affecting the next.
        engine::Harness fresh(FixtureRoot());
        RegisterTestTypes(fresh.Registry());
        ASSERT_TRUE(fresh.Load("scenes/plain"));
        engine::World& world = fresh.GetWorld();
        std::vector<std::string>& journal = world.Service<Journal>().entries;
        // Loading the plain scene may have written entries of its own; after this, an entry can
        // come only from the bad file.
        journal.clear();
        const size_t objects = world.ObjectCount();
        const size_t scenes = world.Scenes().size();
        engine::MemoryLogSink log;

        auto result = fresh.Load(bad.key);

        // A failed ASSERT leaves the whole test and not just this case, so the keys after it in
        // the table are not tried.
        ASSERT_FALSE(result);
        // Each piece is searched for on its own, so neither the order of the pieces nor the text
        // between them is checked.
        for (const std::string& piece : bad.pieces)
            EXPECT_THAT(result.Error(), HasSubstr(piece));
        EXPECT_EQ(world.ObjectCount(), objects);
        EXPECT_EQ(world.Scenes().size(), scenes);
        EXPECT_EQ(world.ActiveScene().Name(), "Plain");
        // The streamed part is evaluated only when the check fails, and the journal then has a
        // first entry to show.
        EXPECT_TRUE(journal.empty()) << journal.front();
        // Exactly one error may be logged, even when the fault lies in a nested prefab or asset.
        // ASSERT is needed here because the next line reads the last log entry.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_EQ(log.Entries().back().message, result.Error());
        // Objects or destructions put off to a later frame would show up in the count only after
        // stepping.
        fresh.StepFrames(2);
        EXPECT_EQ(world.ObjectCount(), objects);
    }
}

TEST(BadFiles, AnEnumWithoutNamesTakesOnlyIntegers) {
    engine::Harness h(FixtureRoot());
    RegisterTestTypes(h.Registry());
    // The file gives the enum by name, and with no names registered there is nothing to match it
    // against, so the message names the C++ type instead of listing choices.
    auto result = h.Load("bad/plain_enum_name");
    ASSERT_FALSE(result);
    EXPECT_THAT(result.Error(), HasSubstr("field '_plain': enum assets_test::Plain has no registered names"));
}

// A file of `depth` objects each the only child of the one before, the innermost one an instance of
// `innermost` when given.
std::string NestedObjects(int depth, const std::string& innermost = {}) {
    // For depth 2 and innermost "p" this gives {"name": "N", "children": [{"name": "N",
    // "children": [{"prefab": "p"}]}]}. The instance thus sits one level below the `depth` plain
    // objects; without it the last "children" array is empty.
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"name\": \"N\", \"children\": [";
    if (!innermost.empty())
        text += "{\"prefab\": \"" + innermost + "\"}";
    for (int i = 0; i < depth; ++i)
        text += "]}";
    return text;
}

// A temporary asset root that lasts as long as this object. The process id in its name keeps test
// processes running at the same time out of each other's files.
struct NestedFiles {
    // `root` is declared further down but is initialised before this body runs, so it can be used
    // here.
    NestedFiles() { std::filesystem::create_directories(root / "prefabs"); }
    ~NestedFiles() { std::filesystem::remove_all(root); }
    // The folder part of the key must exist already, and only "prefabs" is created. The stream is
    // a temporary, so the file is closed and complete when the call returns.
    void Write(const std::string& key, const std::string& body) {
        std::ofstream(root / (key + ".json")) << body;
    }
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("upright-nesting-test-" + std::to_string(::getpid()));
};

TEST(BadFiles, ObjectsNestedTooDeepAreRefusedWithTheFileAndTheObject) {
    // Declared before the harness, so the files are removed only after the harness is gone.
    NestedFiles files;
    const int limit = engine::ObjectFileParser::kMaxDepth;
    // The depth must stay above the limit whatever that is set to; it is also deep enough to
    // strain code that recurses once per object.
    files.Write("prefabs/deep", "{\"version\": 1, \"root\": " + NestedObjects(10000) + "}");
    files.Write("prefabs/limit", "{\"version\": 1, \"root\": " + NestedObjects(limit) + "}");
    // Integer division matters here: a limit of 8 gives 4 objects in this file and 5 around it in
    // the stacked one, 9 together and so one too many. An odd limit would only just be reached: 9
    // gives 4 + 5 = 9.
    files.Write("prefabs/half", "{\"version\": 1, \"root\": " + NestedObjects(limit / 2) + "}");
    // Two prefabs each within the limit, one inside the other past it.
    files.Write("prefabs/stacked",
                "{\"version\": 1, \"root\": " + NestedObjects(limit / 2 + 1, "prefabs/half") + "}");
    engine::Harness h(files.root);
    engine::MemoryLogSink log;

    auto deep = h.Cache().Fetch<engine::Prefab>("prefabs/deep");
    ASSERT_FALSE(deep);
    // The object's path repeats "N/" for many levels, so only its beginning is compared here and
    // the end of the message separately below.
    EXPECT_THAT(deep.Error(), HasSubstr("prefabs/deep.json: object 'N/N/N/"));
    EXPECT_THAT(deep.Error(),
                HasSubstr("': objects are nested more than " + std::to_string(limit) + " deep"));

    auto stacked = h.Cache().Fetch<engine::Prefab>("prefabs/stacked");
    ASSERT_FALSE(stacked);
    // The message must name the instance that pulls the inner prefab in, since neither file is too
    // deep by itself.
    EXPECT_THAT(stacked.Error(), HasSubstr("(prefab \"prefabs/half\"): objects are nested more than"));

    EXPECT_TRUE(h.Cache().Fetch<engine::Prefab>("prefabs/limit")) << "the limit itself is allowed";
}

}  // namespace
