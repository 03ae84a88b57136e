#include "engine/render/gl/OutlineAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// A filtered read at a fixed offset from every texel centre: the offset splits into a whole texel
// step and a fraction that are the same for every texel, so each read is a fixed blend of four
// texels (with 8-bit weights, as a sampler filters 8-bit texels).
struct Tap {
    int dx, dy;  // the texel at or before the sample point, from the centre texel
    int wx, wy;  // fractions towards the next texel, in 1/256
};

Tap TapAt(float ox, float oy) {
    const float fx = std::floor(ox), fy = std::floor(oy);
    return {int(fx), int(fy), int(std::lround((ox - fx) * 256.0f)), int(std::lround((oy - fy) * 256.0f))};
}

constexpr int kPad = 3;  // beyond the farthest texel a tap reads

// One row of the blend of `tap` into `outline` (running maximum); the loops are plain so that the
// compiler can vectorise them.
void BlendRow(const uint8_t* centre, int pitch, int width, const Tap& t, uint16_t* outline,
              uint16_t* scratch) {
    const uint8_t* a = centre + t.dy * pitch + t.dx;
    const uint8_t* b = a + pitch;
    const uint16_t wx = uint16_t(t.wx), ix = uint16_t(256 - t.wx);
    const uint16_t wy = uint16_t(t.wy), iy = uint16_t(256 - t.wy);
    for (int x = 0; x < width; ++x)
        scratch[x] = uint16_t((a[x] * ix + a[x + 1] * wx + 128) >> 8);
    if (wy == 0) {
        for (int x = 0; x < width; ++x)
            outline[x] = std::max(outline[x], scratch[x]);
        return;
    }
    for (int x = 0; x < width; ++x) {
        const uint16_t bottom = uint16_t((b[x] * ix + b[x + 1] * wx + 128) >> 8);
        outline[x] = std::max(outline[x], uint16_t((scratch[x] * iy + bottom * wy + 128) >> 8));
    }
}

}  // namespace

namespace OutlineAtlas {

std::vector<uint8_t> Build(const std::vector<uint8_t>& coverage, int width, int height) {
    std::vector<uint8_t> out(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * 2, 0);
    if (width <= 0 || height <= 0 || coverage.size() < size_t(width) * size_t(height))
        return out;
    // A copy with its edge texels repeated outwards, as the sampler clamps to the edge, and which
    // rows hold any coverage: a texel far from every glyph stays empty.
    const int pitch = width + 2 * kPad;
    std::vector<uint8_t> padded(size_t(pitch) * size_t(height + 2 * kPad));
    std::vector<bool> rowUsed(size_t(height + 2 * kPad), false);
    for (int y = -kPad; y < height + kPad; ++y) {
        const uint8_t* row = &coverage[size_t(std::clamp(y, 0, height - 1)) * size_t(width)];
        uint8_t* dst = &padded[size_t(y + kPad) * size_t(pitch)];
        for (int x = -kPad; x < width + kPad; ++x)
            dst[x + kPad] = row[std::clamp(x, 0, width - 1)];
        rowUsed[size_t(y + kPad)] = std::any_of(dst, dst + pitch, [](uint8_t v) { return v != 0; });
    }
    const float d = kOutlineTexels, e = kOutlineTexels * 0.7f;
    const std::array<Tap, 8> taps = {TapAt(d, 0), TapAt(-d, 0),  TapAt(0, d),  TapAt(0, -d),
                                     TapAt(e, e), TapAt(-e, -e), TapAt(e, -e), TapAt(-e, e)};
    std::vector<uint16_t> outline(static_cast<size_t>(width)), scratch(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        const bool near = std::any_of(rowUsed.begin() + y, rowUsed.begin() + y + 2 * kPad + 1,
                                      [](bool used) { return used; });
        if (!near)
            continue;
        const uint8_t* centre = &padded[size_t(y + kPad) * size_t(pitch) + kPad];
        std::copy(centre, centre + width, outline.begin());
        for (const Tap& t : taps)
            BlendRow(centre, pitch, width, t, outline.data(), scratch.data());
        uint8_t* dst = &out[size_t(y) * size_t(width) * 2];
        for (int x = 0; x < width; ++x) {
            dst[2 * x] = centre[x];
            dst[2 * x + 1] = uint8_t(outline[size_t(x)]);
        }
    }
    return out;
}

}  // namespace OutlineAtlas

}  // namespace engine
