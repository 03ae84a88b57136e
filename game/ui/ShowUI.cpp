/*
 * Asks the UI manager for a screen and turns a miss into a null result, logged the first time
 * only; the memory of what was logged is a service of the world.
 */
#include "game/ui/ShowUI.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/ui/UIManager.h"

namespace Upright {
namespace {

using MorvaneSdk::UI::UIManager;
using MorvaneSdk::UI::UITypeName;

// The identifiers already reported as missing in one world.
class MissingScreens : public engine::WorldService {
  public:
    explicit MissingScreens(engine::World&) {}
    // The second member of insert's result is true only for a new identifier, so one call both
    // asks and records.
    bool FirstReport(UITypeName id) { return _reported.insert(id).second; }

  private:
    std::set<UITypeName> _reported;
};

}  // namespace

MorvaneSdk::UI::BaseUI* ShowUI(UITypeName id, std::function<void()> onOpen, std::function<void()> onClose) {
    UIManager* manager = UIManager::Instance();
    MorvaneSdk::UI::BaseUI* screen =
        manager ? manager->TryShowUI(id, std::move(onOpen), std::move(onClose), true) : nullptr;
    if (screen)
        return screen;
    // Without a manager the current world is used; with neither, the miss goes unlogged.
    engine::World* world = manager ? &manager->GetWorld() : engine::World::Current();
    if (world && world->Service<MissingScreens>().FirstReport(id))
        engine::Log::Info(std::string("No screen serves ") + MorvaneSdk::UI::ToString(id) +
                          " yet; going on without it");
    return nullptr;
}

}  // namespace Upright
