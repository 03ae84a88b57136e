#include "game/session/StandInOptions.h"

#include "engine/platform/AdNetworkService.h"
#include "engine/platform/ReachabilityService.h"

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
    world.Service<engine::ReachabilityService>().SetReachable(!offline);
}

}  // namespace Upright
