#pragma once

namespace Upright {

// The game's business events, one static operation each.
class GameAnalyticManager {
  public:
    // "start_level_{n}" with n the level shown to the player (index + 1); levels from 100 on are not
    // reported.
    static void SendStartLevel(int levelIndex);
};

}  // namespace Upright
