#pragma once

#include <array>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Which layers collide with which: a symmetric 32 × 32 table, every pair colliding at first.
class LayerMatrix {
  public:
    LayerMatrix() { _rows.fill(kAllLayers); }

    // False (and nothing changed) for a layer outside 0..31.
    bool Set(int a, int b, bool collide);
    bool Collides(int a, int b) const { return (Row(a) & LayerBit(b)) != kNoLayers; }
    // The layers that collide with this one.
    LayerMask Row(int layer) const { return LayerBit(layer) ? _rows[static_cast<size_t>(layer)] : kNoLayers; }
    // The layers that collide with any layer of the mask.
    LayerMask RowsOf(LayerMask layers) const;

  private:
    std::array<LayerMask, kLayerCount> _rows;
};

}  // namespace engine
