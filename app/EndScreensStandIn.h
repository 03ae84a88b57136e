#pragma once

namespace engine {
class World;
}

namespace Upright {

class GameManager;

// Does for the game what the continue buttons of the win and lose screens will do once those
// screens exist, so that a player in the window can go on from level to level:
//   - a tap while the win screen is up pays the coins it shows, moves the saved level on and loads
//     the next level behind the transition;
//   - a tap while the lose screen is up loads the same level again (Space still revives: the game
//     manager reads it).
// Taps before the screen has come up (the game manager waits a moment after the landing or the
// fall) do nothing, so the tap that ends a level cannot also skip its result.
class EndScreensStandIn {
  public:
    EndScreensStandIn(engine::World& world, GameManager& game) : _world(world), _game(game) {}

    // A tap on the screen; true when it continued from a shown win or lose screen.
    bool ContinueOnTap();

  private:
    bool ContinueFromWin();
    bool RetryFromLose();

    engine::World& _world;
    GameManager& _game;
};

}  // namespace Upright
