/*
 * Applies one set of options at a time to a new world and checks the state of its reachability,
 * advert and consent services. ApplyTo comes first, then a consent update, and the form is asked
 * for only once that update has succeeded.
 */
#include "game/session/StandInOptions.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/platform/AdNetworkService.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/ReachabilityService.h"

namespace {

using Upright::StandInOptions;

// What the command line's options make of the stand-ins, each as a real service in that state does.
TEST(StandInOptions, EachOptionPutsItsServiceInTheStateItNames) {
    struct Case {
        const char* what;
        StandInOptions options;
        bool reachable;
        double fillRate;
        bool failLoads;
        bool consentUpdateFails;
        bool consentFormShown;
        bool closedByPlayer = false;
    };
    // Offline reaches two services: that row expects no connection and also a failing consent
    // update, though consentFails is not set.
    const Case cases[] = {
        {"nothing", {}, true, 1.0, false, false, false},
        {"no fill", {.adsNoFill = true}, true, 0.0, false, false, false},
        {"failing adverts", {.adsFail = true}, true, 1.0, true, false, false},
        {"offline", {.offline = true}, false, 1.0, false, true, false},
        {"consent required", {.consentRequired = true}, true, 1.0, false, false, true},
        {"consent fails", {.consentFails = true}, true, 1.0, false, true, false},
        {"a player's window", {.adsClosedByPlayer = true}, true, 1.0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        c.options.ApplyTo(world);
        EXPECT_EQ(world.Service<engine::ReachabilityService>().IsReachable(), c.reachable);
        const engine::AdNetworkBehaviour& network = world.Service<engine::AdNetworkService>().Behaviour();
        EXPECT_EQ(network.fillRate, c.fillRate);
        EXPECT_EQ(network.failLoads, c.failLoads);
        // There is no column of its own for failShows, because adsFail is expected to set both
        // flags together.
        EXPECT_EQ(network.failShows, c.failLoads);
        EXPECT_EQ(network.closedByPlayer, c.closedByPlayer);

        auto& consent = world.Service<engine::ConsentService>();
        bool updated = false;
        std::optional<engine::ConsentError> error;
        consent.Update({}, [&](std::optional<engine::ConsentError> e) {
            updated = true;
            error = e;
        });
        // The callback is expected within this one step. The assert after it keeps an empty error
        // from passing for success when no answer came.
        world.Step(1.0 / 60.0);
        ASSERT_TRUE(updated);
        EXPECT_EQ(error.has_value(), c.consentUpdateFails);
        // Rows with a failed update end here, so consentFormShown is compared only after a
        // successful one.
        if (error)
            continue;
        consent.LoadAndShowConsentFormIfRequired({});
        world.Step(1.0 / 60.0);
        EXPECT_EQ(consent.Form() != nullptr, c.consentFormShown);
    }
}

}  // namespace
