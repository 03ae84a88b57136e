/*
 * Drives SetupAppsFlyerManager in a bare world and reads the outcome from the world's attribution
 * service. The fixture puts the keys in the world's settings and points the service's records at a
 * file before a test creates its manager, because the manager starts during the next world step.
 * An answer with conversion data takes one step more and shows up as a record. The remaining tests
 * look for the keys in the file and the log, and check how callback text is parsed.
 */
#include "game/manager/SetupAppsFlyerManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/platform/ServiceSettings.h"

namespace {

using engine::AttributionService;
using engine::StandInAnswer;
using Upright::SetupAppsFlyerManager;

constexpr const char* kDeveloperKey = "dev-key-0123456789abcdef";

class SetupAppsFlyerManagerTest : public ::testing::Test {
  protected:
    // The body runs after the members below are initialised, so the folder name, the world and the
    // service can be used here. The directory is made first because WriteTo puts its file inside
    // it.
    SetupAppsFlyerManagerTest() {
        std::filesystem::create_directories(folder);
        auto& settings = world.Service<engine::ServiceSettings>();
        settings.Set(SetupAppsFlyerManager::kDeveloperKeySetting, kDeveloperKey);
        settings.Set(SetupAppsFlyerManager::kApplicationIdSetting, "id0987654321");
        EXPECT_TRUE(sdk.WriteTo(folder / "attribution.jsonl"));
    }
    // Only this process's folder is removed. Its name ends in the process id, so test programs
    // running side by side do not delete each other's files.
    ~SetupAppsFlyerManagerTest() override { std::filesystem::remove_all(folder); }

    // The flags are set after AddComponent and still count, because the component reads them no
    // earlier than the next world step.
    SetupAppsFlyerManager& Create(bool debug, bool conversion) {
        auto& manager = world.CreateObject("SetupAppsFlyerManager").AddComponent<SetupAppsFlyerManager>();
        manager.isDebug = debug;
        manager.getConversionData = conversion;
        return manager;
    }
    // Reads the file from the start on each call. A file that cannot be opened gives an empty
    // string.
    std::string FileText() const {
        std::ifstream in(folder / "attribution.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("upright-attribution-" + std::to_string(::getpid()));
    engine::MemoryLogSink log;
    engine::World world;
    // A reference into the world, so it must stay declared after it.
    AttributionService& sdk = world.Service<AttributionService>();
};

TEST_F(SetupAppsFlyerManagerTest, StartsTheSdkAndItsRevenueModuleWithTheDebugFlag) {
    Create(true, false);
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_TRUE(sdk.IsStarted());
    EXPECT_TRUE(sdk.IsDebug());
    EXPECT_TRUE(sdk.IsAdRevenueStarted());
    EXPECT_TRUE(sdk.IsAdRevenueDebug());
    EXPECT_TRUE(sdk.HasDeveloperKey());
    // An answer would need this second step to arrive. Without it, the empty record list would
    // prove nothing.
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(sdk.Records().empty()) << "without the listener role no conversion data comes";
}

// Each case has its own world, so a queued answer or a record from one cannot be counted in the
// other. The fixture is not used, so no keys are set here.
TEST(SetupAppsFlyerManagerConversion, AnswersAreTracedUnderTheirTags) {
    struct Case {
        StandInAnswer answer;
        std::string tag;
    };
    for (const Case& c : {Case{StandInAnswer::AtOnce(), "didReceiveConversionData"},
                          Case{StandInAnswer::Failure("timeout"), "didReceiveConversionDataWithError"}}) {
        engine::World caseWorld;
        auto& caseSdk = caseWorld.Service<AttributionService>();
        caseSdk.SetConversionAnswer(c.answer);
        auto& manager = caseWorld.CreateObject("Attribution").AddComponent<SetupAppsFlyerManager>();
        manager.getConversionData = true;
        caseWorld.Step(1.0 / 60.0);  // starts; the answer is queued for the next frame
        // Still empty after the starting step, so the answer is not delivered from within the
        // start itself.
        EXPECT_TRUE(caseSdk.Records().empty());
        caseWorld.Step(1.0 / 60.0);
        ASSERT_EQ(caseSdk.Records().size(), 1u) << c.tag;
        EXPECT_EQ(caseSdk.Records()[0].kind, "debug");
        EXPECT_EQ(caseSdk.Records()[0].name, c.tag);
    }
}

// Debug output and conversion data are both switched on, and three steps take the manager past its
// start and the conversion answer. The key search therefore covers what those stages log as well
// as the event.
TEST_F(SetupAppsFlyerManagerTest, TheKeysAreNeitherLoggedNorWritten) {
    Create(true, true);
    for (int i = 0; i < 3; ++i)
        world.Step(1.0 / 60.0);
    sdk.SendEvent("completed_level_1");
    // These two checks keep the search below from passing on an empty file: something was
    // recorded, and the event's name did reach the file.
    ASSERT_FALSE(sdk.Records().empty());
    const std::string file = FileText();
    EXPECT_NE(file.find("completed_level_1"), std::string::npos);
    for (const std::string& secret : {std::string(kDeveloperKey), std::string("id0987654321")}) {
        EXPECT_EQ(file.find(secret), std::string::npos) << secret;
        for (const auto& entry : log.Entries())
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << entry.message;
    }
}

TEST(AttributionCallbackText, AJsonObjectBecomesAMapAndAnythingElseNothing) {
    // Values that are not strings are kept as text, so the number 3 comes back as "3".
    EXPECT_EQ(AttributionService::ParseCallbackString(R"({"af_status":"Organic","clicks":3})"),
              (std::map<std::string, std::string>{{"af_status", "Organic"}, {"clicks", "3"}}));
    EXPECT_TRUE(AttributionService::ParseCallbackString("not json").empty());
    // This is valid JSON, but an array has no names to map, so it gives the same empty result as
    // text that does not parse.
    EXPECT_TRUE(AttributionService::ParseCallbackString("[1,2]").empty());
}

}  // namespace
