#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/events/GameState.h"

namespace engine {
class Text;
class World;
}  // namespace engine

namespace Upright {

class GameManager;

// The screens' stand-in on the picture until they exist, made by the application rather than by
// content: the level number at the top ("LEVEL 1"), and under it a line for what the player
// can do: "TAP TO JUMP" while the level waits for its first tap, and after a win or a fall the tap
// that goes on (EndScreensStandIn: the next level, or the same one again; Space also revives).
class StandInHud : public engine::Component {
  public:
    static constexpr const char* kTapToJump = "TAP TO JUMP";
    static constexpr const char* kNextLevel = "TAP FOR NEXT LEVEL";
    static constexpr const char* kRetry = "TAP TO RETRY";

    // Makes the HUD's objects in the world (kept across scene loads) for the world's game manager.
    static StandInHud& Create(engine::World& world);

    // The two lines as they read now.
    std::string Title() const;
    std::string Hint() const;
    // What the hint says in a state; empty where it says nothing.
    static const char* HintFor(GameState state);

  protected:
    void OnLateUpdate() override;

  private:
    void Refresh();

    engine::Handle<GameManager> _game;
    engine::Handle<engine::Text> _title;
    engine::Handle<engine::Text> _hint;
};

}  // namespace Upright
