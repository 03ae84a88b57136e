/*
 * Checks remote configuration from fetch to use, and the rules for the body and address of the
 * HTTP source. In the service test, defaults are set, a fetch runs the source on a worker, and
 * activation makes the fetched values visible; each stage reports through a callback the test
 * waits for while stepping the world. The other two tests call the parsing and address checks
 * directly with good and bad input.
 */
#include "engine/platform/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/MemoryLogSink.h"
#include "engine/platform/HttpConfigSource.h"

namespace {

using engine::RemoteConfigAnswer;
using engine::RemoteConfigService;

struct RemoteConfigServiceTest : ::testing::Test {
    // Steps frames until done, giving the worker thread real time to answer.
    void StepUntil(const bool& done) {
        // The flag is a reference, so the loop sees it change when a callback runs inside a step.
        // The bound makes a lost answer end in a failed check after about a second or more, not in
        // a hang.
        for (int i = 0; i < 1000 && !done; ++i) {
            world.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Declared before the world and so destroyed after it, which keeps the sink in place while the
    // world shuts down.
    engine::MemoryLogSink log;
    engine::World world;
    RemoteConfigService& service = world.Service<RemoteConfigService>();
};

TEST_F(RemoteConfigServiceTest, TheSourceRunsOnAWorkerAndItsValuesArriveOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    // Atomic because the worker writes it and the main thread reads it.
    std::atomic<bool> ranOnWorker = false;
    service.SetSource([&] {
        ranOnWorker = std::this_thread::get_id() != mainThread;
        return RemoteConfigAnswer::Values({{"ads_interval", int64_t{45}}, {"hien_qc", true}});
    });
    bool defaultsSet = false;
    service.SetDefaults({{"ads_interval", int64_t{30}}, {"hien_qc", false}, {"test_ads", true}},
                        [&] { defaultsSet = true; });
    StepUntil(defaultsSet);
    bool fetched = false;
    std::thread::id answeredOn;
    service.Fetch(0.0, [&](bool completed) {
        EXPECT_TRUE(completed);
        answeredOn = std::this_thread::get_id();
        fetched = true;
    });
    StepUntil(fetched);
    // Stops here if the wait ran out, since the checks that follow would only report the same
    // failure again.
    ASSERT_TRUE(fetched);
    EXPECT_TRUE(ranOnWorker);
    EXPECT_EQ(answeredOn, mainThread);
    EXPECT_EQ(service.Info().lastFetchStatus, RemoteConfigService::FetchStatus::Success);
    EXPECT_EQ(service.GetLong("ads_interval"), 30) << "fetched values count only once activated";
    bool activated = false;
    service.Activate([&](bool) { activated = true; });
    StepUntil(activated);
    // The same key read 30 before activation. Lookup now goes from the activated values to the
    // defaults, and a key in neither reads as false.
    EXPECT_EQ(service.GetLong("ads_interval"), 45);
    EXPECT_TRUE(service.GetBool("hien_qc"));
    EXPECT_TRUE(service.GetBool("test_ads")) << "a key the answer lacks keeps its default";
    EXPECT_FALSE(service.GetBool("unknown"));
}

TEST(HttpConfigBody, OnlyAnObjectOfIntegersAndBooleansIsAccepted) {
    struct Case {
        const char* body;
        bool ok;
    };
    // The range is that of a signed 64-bit integer: its lowest value is accepted, while one past
    // its highest is refused rather than clamped. An empty object is valid, but an empty body is
    // not.
    for (const Case& c : {Case{R"({"a": 1, "b": true, "c": -9223372036854775808})", true}, Case{"{}", true},
                          Case{R"({"a": 9223372036854775808})", false}, Case{R"({"a": null})", false},
                          Case{R"({"a": [1]})", false}, Case{R"({"a": {"b": 1}})", false}, Case{"42", false},
                          Case{"", false}}) {
        EXPECT_EQ(engine::HttpConfigSource::ParseBody(c.body).ok, c.ok) << c.body;
    }
}

TEST(HttpConfigAddress, OnlyHttpAndHttpsWithAHostAreUsable) {
    EXPECT_TRUE(engine::HttpConfigSource::IsUsableUrl("http://127.0.0.1:8080/config.json"));
    EXPECT_TRUE(engine::HttpConfigSource::IsUsableUrl("https://example.org"));
    // These fail for a missing scheme, a scheme other than the two allowed, or a missing host.
    for (const char* bad : {"", "file:///etc/passwd", "ftp://host/x", "http://", "config.json"})
        EXPECT_FALSE(engine::HttpConfigSource::IsUsableUrl(bad)) << bad;
}

}  // namespace
