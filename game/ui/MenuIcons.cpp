#include "game/ui/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace Upright {

namespace {

constexpr int kSize = 128;
constexpr float kPi = 3.14159265f;

// A shape as a signed distance in icon units (the icon spans -1..1, y up): negative inside.
using Shape = std::function<float(float x, float y)>;

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float Box(float x, float y, float cx, float cy, float hw, float hh) {
    const float dx = std::abs(x - cx) - hw;
    const float dy = std::abs(y - cy) - hh;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
}

// A ring arc of radius r and half thickness t, on the right side within +-halfAngle.
float Arc(float x, float y, float cx, float cy, float r, float t, float halfAngle) {
    const float angle = std::atan2(y - cy, x - cx);
    if (std::abs(angle) > halfAngle)
        return 1.0f;
    return std::abs(std::hypot(x - cx, y - cy) - r) - t;
}

float Gear(float x, float y) {
    const float r = std::hypot(x, y);
    const float angle = std::atan2(y, x);
    // Eight teeth: the rim's radius steps out where the cosine of eight times the angle is high.
    const float tooth = std::cos(angle * 8.0f) > 0.3f ? 0.92f : 0.72f;
    const float body = r - tooth;
    return std::max(body, 0.3f - r);  // a hole in the middle
}

float Speaker(float x, float y) {
    const float box = Box(x, y, -0.55f, 0.0f, 0.18f, 0.26f);
    // The cone widens to the right: inside when |y| is below a line through the box's edge.
    const float cone = std::max({std::abs(y) - (0.26f + (x + 0.37f) * 0.9f), -0.37f - x, x - 0.05f});
    return std::min(box, cone);
}

float Sound(float x, float y) {
    return std::min({Speaker(x, y), Arc(x, y, 0.0f, 0.0f, 0.38f, 0.07f, kPi / 4), Arc(x, y, 0.0f, 0.0f, 0.66f, 0.07f, kPi / 4)});
}

float Music(float x, float y) {
    const float head = Circle(x * 0.85f, y * 1.2f, -0.2f, -0.72f, 0.26f);
    const float stem = Box(x, y, 0.02f, 0.0f, 0.07f, 0.68f);
    const float flag = Box(x, y, 0.3f, 0.55f, 0.3f, 0.12f);
    return std::min({head, stem, flag});
}

float Vibration(float x, float y) {
    const float body = Box(x, y, 0.0f, 0.0f, 0.3f, 0.6f) - 0.08f;
    const float screen = Box(x, y, 0.0f, 0.05f, 0.18f, 0.4f);
    const float phone = std::max(body, -screen);
    const float waves = std::min({Box(x, y, -0.62f, 0.0f, 0.05f, 0.3f), Box(x, y, 0.62f, 0.0f, 0.05f, 0.3f),
                                  Box(x, y, -0.82f, 0.0f, 0.05f, 0.18f), Box(x, y, 0.82f, 0.0f, 0.05f, 0.18f)});
    return std::min(phone, waves);
}

float Coin(float x, float y) {
    const float disc = Circle(x, y, 0.0f, 0.0f, 0.9f);
    const float rim = std::abs(Circle(x, y, 0.0f, 0.0f, 0.68f)) - 0.06f;
    return std::max(disc, -rim);
}

void Paint(engine::SpriteAtlas& atlas, const char* name, const Shape& shape) {
    atlas.Add(name, kSize, kSize, [&shape](int px, int py, uint8_t (&rgba)[4]) {
        const float x = (static_cast<float>(px) + 0.5f) / kSize * 2.0f - 1.0f;
        const float y = 1.0f - (static_cast<float>(py) + 0.5f) / kSize * 2.0f;
        // One pixel of soft edge, so the icon stays smooth when it is scaled.
        const float edge = std::clamp(0.5f - shape(x, y) * kSize / 2.0f, 0.0f, 1.0f);
        rgba[0] = rgba[1] = rgba[2] = 255;
        rgba[3] = static_cast<uint8_t>(std::lround(edge * 255.0f));
    });
}

}  // namespace

void MenuIcons::Register(engine::UiSystem& ui) {
    if (ui.FindSprite(std::string(kAtlas) + "/settings").atlas)
        return;
    // One row of the five icons, with room for the atlas's gaps between them.
    auto atlas = std::make_shared<engine::SpriteAtlas>(kAtlas, kSize * 5 + 16, kSize);
    Paint(*atlas, "settings", Gear);
    Paint(*atlas, "vibration", Vibration);
    Paint(*atlas, "sound", Sound);
    Paint(*atlas, "music", Music);
    Paint(*atlas, "coin", Coin);
    ui.RegisterAtlas(std::move(atlas));
}

}  // namespace Upright
