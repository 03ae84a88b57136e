/*
 * Runs the start-up of the remote configuration against a local web server, a shipped file or no
 * source, and checks which values the manager ends up with. Each launch builds a new world, whose
 * manager first takes the values stored in the preferences and then, once Init is called and
 * frames are stepped, the fetched ones. A good answer replaces the fields and the stored copies; a
 * bad one leaves both as they were, yet start-up still completes. The preferences are the one
 * state that passes from one launch to the next. A source has to be set before Init.
 */
#include "game/manager/FirebaseManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MemoryLogSink.h"
#include "engine/core/World.h"
#include "engine/platform/FileConfigSource.h"
#include "engine/platform/HttpConfigSource.h"
#include "engine/prefs/Prefs.h"
#include "game/manager/GameSetting.h"

namespace {

using Upright::FirebaseManager;
using Upright::GameSetting;

// These values must match kFetched below, field for field.
constexpr const char* kFreshValues =
    R"({"ads_interval": 45, "resume_ads": true, "rating_popup": false, "show_open_ads": false,
        "show_open_ads_first_open": false, "hien_qc": true, "test_ads": true})";

// A web server on the loopback address that answers every GET with what the test set. The server
// answers on a thread of its own, maybe still a request the client has given up on (a slow answer)
// while the test sets the next one: the answer is read and set under a lock.
class ConfigServer {
  public:
    // The defaults describe a good, immediate answer, so a test names just what it changes.
    struct Answer {
        std::string body = kFreshValues;
        int status = 200;
        double delaySeconds = 0;
    };

    ConfigServer() {
        _server.Get("/config.json", [this](const httplib::Request&, httplib::Response& response) {
            // Works on a copy, so the lock is already released during the sleep and a slow answer
            // cannot hold up a test that calls Set for its next case.
            const Answer answer = Current();
            if (answer.delaySeconds > 0)
                std::this_thread::sleep_for(std::chrono::duration<double>(answer.delaySeconds));
            response.status = answer.status;
            response.set_content(answer.body, "application/json");
        });
        // The system picks a free port, so parallel runs do not collide. Binding happens before
        // the thread starts, because Url needs the port and listening blocks its thread.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Waits until the server really listens, so that the first fetch finds it and the
        // destructor never tries to stop a server that has yet to start.
        while (!_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ConfigServer() {
        // Stopping makes the listening call return; without it the join would wait forever, and
        // without the join the destruction of the running thread would end the program.
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/config.json"; }
    void Set(Answer answer) {
        std::lock_guard lock(_mutex);
        _answer = std::move(answer);
    }

  private:
    Answer Current() {
        std::lock_guard lock(_mutex);
        return _answer;
    }

    std::mutex _mutex;
    Answer _answer;  // guarded by _mutex
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
};

// A snapshot of the seven settings, taken from the manager or from the preferences so that both
// can be compared with one expected value. It is filled by position, so a new or moved field must
// be followed in Store, FieldsOf, StoredNow, the comparison, the output and the constants.
struct Stored {
    int adsInterval;
    bool resumeAds, ratingPopup, showOpenAds, showOpenAdsFirstOpen, hienQc, testAds;
};

void Store(const Stored& s) {
    // Marks the stored copies as present, as an earlier successful launch would have; on a first
    // launch the flag reads false.
    GameSetting::SetFirebase_Config_Create(true);
    GameSetting::SetAdsInterval(s.adsInterval);
    GameSetting::SetResumeAds(s.resumeAds);
    GameSetting::SetRatingPopup(s.ratingPopup);
    GameSetting::SetShowOpenAds(s.showOpenAds);
    GameSetting::SetShowOpenAdsFirstOpen(s.showOpenAdsFirstOpen);
    GameSetting::SetHienQc(s.hienQc);
    GameSetting::SetTestAds(s.testAds);
}

Stored FieldsOf(const FirebaseManager& m) {
    return {m.ads_interval, m.resume_ads, m.rating_popup, m.show_open_ads, m.show_open_ads_first_open,
            m.hien_qc,      m.test_ads};
}

Stored StoredNow() {
    return {GameSetting::AdsInterval(),
            GameSetting::ResumeAds(),
            GameSetting::RatingPopup(),
            GameSetting::ShowOpenAds(),
            GameSetting::ShowOpenAdsFirstOpen(),
            GameSetting::HienQc(),
            GameSetting::TestAds()};
}

bool operator==(const Stored& a, const Stored& b) {
    return a.adsInterval == b.adsInterval && a.resumeAds == b.resumeAds && a.ratingPopup == b.ratingPopup &&
           a.showOpenAds == b.showOpenAds && a.showOpenAdsFirstOpen == b.showOpenAdsFirstOpen &&
           a.hienQc == b.hienQc && a.testAds == b.testAds;
}

// Lets a failed comparison print readable values: kLastLaunch appears as "50 011010", the interval
// and then the six switches in field order.
std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << s.adsInterval << ' ' << s.resumeAds << s.ratingPopup << s.showOpenAds
               << s.showOpenAdsFirstOpen << s.hienQc << s.testAds;
}

// Differs from kFetched in five of the seven fields, so a mix of old and new values shows up;
// show_open_ads_first_open and hien_qc are equal in both.
const Stored kLastLaunch = {50, false, true, true, false, true, false};
const Stored kFetched = {45, true, false, false, false, true, true};

// One launch: a world with the manager, fetching from url (none when empty).
struct Launch {
    explicit Launch(const std::string& url, double timeoutSeconds = 2.0) {
        // With an empty address no source is set, which stands for a launch without a configured
        // service. The last argument limits the body to 65536 bytes.
        if (!url.empty())
            world.Service<engine::RemoteConfigService>().SetSource(
                engine::HttpConfigSource::Make(url, timeoutSeconds, 64 * 1024));
        // Creation alone already reads the stored values; the fetch waits for Init.
        manager = &world.CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    }
    // Steps frames until the start-up has completed, giving the worker real time to answer.
    int InitAndWait() {
        // The callback holds the address of this object, so a Launch must stay where it was built
        // until start-up is over.
        manager->Init([this] { ++completions; });
        int frames = 0;
        // The limit ends a start-up that hangs: 2000 frames with 2 ms of sleep each last at least
        // about 4 s, longer than the default time-out of 2 s. The callers then find out from the
        // completion flag.
        while (!manager->IsFirebaseInitCompleted() && frames < 2000) {
            world.Step(1.0 / 60.0);
            ++frames;
            if (!manager->IsFirebaseInitCompleted())
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return frames;
    }
    engine::World world;
    FirebaseManager* manager = nullptr;
    int completions = 0;
};

class FirebaseManagerTest : public ::testing::Test {
  protected:
    FirebaseManagerTest() { engine::Prefs::DeleteAll(); }
    ~FirebaseManagerTest() override { engine::Prefs::DeleteAll(); }
    engine::MemoryLogSink log;
    ConfigServer server;
};

TEST_F(FirebaseManagerTest, FreshValuesAreActivatedAndStoredForTheNextLaunch) {
    Store(kLastLaunch);
    {
        // The inner scope destroys the first world, so the second launch can know the fetched
        // values just through the preferences.
        Launch launch(server.Url());
        EXPECT_EQ(FieldsOf(*launch.manager), kLastLaunch) << "creation reads the stored values";
        launch.InitAndWait();
        EXPECT_TRUE(launch.manager->IsLoadAllRemoteData());
        EXPECT_EQ(launch.completions, 1);
        EXPECT_EQ(FieldsOf(*launch.manager), kFetched);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Info, "Remote data loaded and ready for use. Last fetch time "));
    }
    EXPECT_EQ(StoredNow(), kFetched);
    Launch next("");  // offline
    // Checked before Init as well, which shows that the values come from creation and not from a
    // fetch.
    EXPECT_EQ(FieldsOf(*next.manager), kFetched);
    next.InitAndWait();
    EXPECT_FALSE(next.manager->IsLoadAllRemoteData());
    EXPECT_EQ(FieldsOf(*next.manager), kFetched);
}

TEST_F(FirebaseManagerTest, BadAnswersKeepTheStoredValuesAndSayWhy) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        double delaySeconds;
        std::string reason;
    };
    // The slow answer takes 1.5 s against a time-out of 0.3 s. The oversized one is well-formed,
    // but its padding of 71680 characters alone exceeds the limit, so size is the sole reason to
    // refuse it.
    const std::vector<Case> cases = {
        {"slow", kFreshValues, 200, 1.5, "no answer"},
        {"HTTP error", "oops", 500, 0, "HTTP status 500"},
        {"malformed", R"({"ads_interval": 45,)", 200, 0, "not JSON"},
        {"not an object", "[45]", 200, 0, "not a JSON object"},
        {"text for a number", R"({"ads_interval": "45"})", 200, 0, "\"ads_interval\" is neither"},
        {"number for a Boolean", R"({"hien_qc": 1})", 200, 0, "\"hien_qc\" is an integer, not a Boolean"},
        {"real number", R"({"ads_interval": 4.5})", 200, 0, "\"ads_interval\" is neither"},
        {"oversized", R"({"ads_interval": 45, "padding": ")" + std::string(70 * 1024, 'x') + "\"}", 200, 0,
         "longer than 65536 bytes"},
    };
    for (const Case& c : cases) {
        // Each case starts again from the same stored values and an empty log, so neither a
        // leftover value nor an earlier message can satisfy its checks.
        Store(kLastLaunch);
        log.Clear();
        server.Set({c.body, c.status, c.delaySeconds});
        Launch launch(server.Url(), 0.3);
        launch.InitAndWait();
        EXPECT_TRUE(launch.manager->IsFirebaseInitCompleted()) << c.what;
        EXPECT_FALSE(launch.manager->IsLoadAllRemoteData()) << c.what;
        // A failed fetch still calls back exactly once, so whoever waits for the start-up can go
        // on.
        EXPECT_EQ(launch.completions, 1) << c.what;
        EXPECT_EQ(FieldsOf(*launch.manager), kLastLaunch) << c.what;
        EXPECT_EQ(StoredNow(), kLastLaunch) << c.what;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.reason)) << c.what;
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Error, "FetchComplete was unsuccessful\nLastFetchStatus: Failure"))
            << c.what;
    }
}

TEST_F(FirebaseManagerTest, WithoutAnAddressTheFirstLaunchKeepsTheDefaultsAndStoresNothing) {
    Launch launch("");
    EXPECT_EQ(launch.InitAndWait(), 1) << "unavailable is answered on the first frame";
    EXPECT_FALSE(launch.manager->IsLoadAllRemoteData());
    EXPECT_EQ(launch.completions, 1);
    EXPECT_EQ(FieldsOf(*launch.manager), (Stored{30, false, true, true, true, false, false}));
    // The flag stays false, so the defaults in use are not mistaken for stored values at the next
    // launch.
    EXPECT_FALSE(GameSetting::Firebase_Config_Create());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "dependencies"));
}

TEST_F(FirebaseManagerTest, AMissingKeyKeepsItsStoredValueAndALargeIntervalItsLow32Bits) {
    Store(kLastLaunch);
    // 4294967341 does not fit in 32 bits; taking away 4294967296 leaves the 45 expected below.
    // Status and delay keep their defaults.
    server.Set({.body = R"({"ads_interval": 4294967341, "resume_ads": true})"});  // 2^32 + 45
    Launch launch(server.Url());
    launch.InitAndWait();
    ASSERT_TRUE(launch.manager->IsLoadAllRemoteData());
    Stored expected = kLastLaunch;
    expected.adsInterval = 45;
    expected.resumeAds = true;
    EXPECT_EQ(FieldsOf(*launch.manager), expected);
}

// A player's window fetches the shipped file when no service is set up: all seven values, adverts on.
TEST_F(FirebaseManagerTest, TheShippedStandInValuesSwitchAdvertsOn) {
    Launch launch("");
    // Set after creation but before Init, which is early enough because the source is first needed
    // by the fetch.
    launch.world.Service<engine::RemoteConfigService>().SetSource(
        engine::FileConfigSource::Make(UPRIGHT_SOURCE_DIR "/content/remote_config.json"));
    launch.InitAndWait();
    ASSERT_TRUE(launch.manager->IsLoadAllRemoteData());
    // Compared with the built-in defaults, just hien_qc differs: true here, false there.
    EXPECT_EQ(FieldsOf(*launch.manager), (Stored{30, false, true, true, true, true, false}));
    // Calls the source directly, without a service, to count the keys: a key missing from the file
    // would fall back to its default and could pass the comparison above.
    const auto answer = engine::FileConfigSource::Make(UPRIGHT_SOURCE_DIR "/content/remote_config.json")();
    EXPECT_EQ(answer.values.size(), 7u) << "every key, so the file documents them all";
}

TEST_F(FirebaseManagerTest, AServiceThatNeverAnswersNeverCompletes) {
    Launch launch(server.Url());
    launch.world.Service<engine::RemoteConfigService>().SetDependencyAnswer(engine::StandInAnswer::Never());
    launch.manager->Init([&] { ++launch.completions; });
    // Steps 120 frames, 2 s of game time, without InitAndWait, which would go on to its limit of
    // 2000 frames.
    for (int i = 0; i < 120; ++i)
        launch.world.Step(1.0 / 60.0);
    EXPECT_FALSE(launch.manager->IsFirebaseInitCompleted());
    EXPECT_EQ(launch.completions, 0) << "the boot's own time-out carries the game on";
}

}  // namespace
