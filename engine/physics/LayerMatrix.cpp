/*
 * Keeps the table symmetric by writing each pair into both rows, so asking from either side
 * agrees.
 */
#include "engine/physics/LayerMatrix.h"

namespace engine {

bool LayerMatrix::Set(int a, int b, bool collide) {
    if (!LayerBit(a) || !LayerBit(b))
        return false;
    auto& rowA = _rows[static_cast<size_t>(a)];
    auto& rowB = _rows[static_cast<size_t>(b)];
    if (collide) {
        rowA |= LayerBit(b);
        rowB |= LayerBit(a);
    } else {
        rowA &= ~LayerBit(b);
        rowB &= ~LayerBit(a);
    }
    return true;
}

LayerMask LayerMatrix::RowsOf(LayerMask layers) const {
    LayerMask rows = kNoLayers;
    // With row 1 = {0, 2} and row 3 = {2, 5}, a mask of layers 1 and 3 gives {0, 2, 5}.
    for (int layer = 0; layer < kLayerCount; ++layer)
        if (layers & LayerBit(layer))
            rows |= _rows[static_cast<size_t>(layer)];
    return rows;
}

}  // namespace engine
