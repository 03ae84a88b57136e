#pragma once

namespace engine {

// The keys the game and its tools read. Platform back ends map their key codes onto these.
enum class Key { Space, Escape, Return, F12, Count };

}  // namespace engine
