#include "game/session/StandInOptions.h"

#include "engine/platform/AdNetworkService.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/ReachabilityService.h"
#include "engine/platform/RemoteConfigService.h"

namespace Upright {

void StandInOptions::ApplyTo(engine::World& world) const {
    engine::AdNetworkBehaviour& network = world.Service<engine::AdNetworkService>().Behaviour();
    if (adsNoFill)
        network.fillRate = 0.0;
    if (adsFail) {
        network.failLoads = true;
        network.failShows = true;
    }
    if (slowNetwork)
        network.loadSeconds = kSlowSeconds;
    network.closedByPlayer = adsClosedByPlayer;
    world.Service<engine::ReachabilityService>().SetReachable(!offline);
    // The service is slow to start, so the values come kSlowSeconds late on the frames' real time:
    // as late on the fixed clock as in a window.
    if (slowNetwork)
        world.Service<engine::RemoteConfigService>().SetDependencyAnswer(
            engine::StandInAnswer::Later(kSlowSeconds));
    engine::ConsentService& consent = world.Service<engine::ConsentService>();
    consent.SetFormRequired(consentRequired);
    // A consent service on a device without network answers its update with an error.
    if (consentFails || offline)
        consent.SetUpdateAnswer(
            engine::StandInAnswer::Failure(offline ? "no network" : "the consent service failed"));
    else if (consentNoAnswer)
        consent.SetUpdateAnswer(engine::StandInAnswer::Never());
}

}  // namespace Upright
