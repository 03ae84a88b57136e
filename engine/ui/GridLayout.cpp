/*
 * Does a grid's arithmetic: columns for a width, height for a number of cells, and the place of
 * one cell. Height and offsets both go through ColumnsFor, so they agree only when given the same
 * width.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayout::Describe(TypeBuilder<GridLayout>& t) {
    t.Field("_cellSize", &GridLayout::_cellSize);
    t.Field("_spacing", &GridLayout::_spacing);
    t.Field("_padding", &GridLayout::_padding);
    t.Field("_columns", &GridLayout::_columns);
    t.Field("_fitHeight", &GridLayout::_fitHeight);
    t.Field("_centerRows", &GridLayout::_centerRows);
}

int GridLayout::ColumnsFor(float width) const {
    if (_columns > 0)
        return _columns;
    const float inner = width - _padding.x - _padding.y;
    const float step = std::max(_cellSize.x + _spacing.x, 1e-3f);
    // A row of n cells has n - 1 gaps, so one spacing is added first: by default width 620 gives
    // 630 / 210 = 3. The minimum of 1 keeps the divisions by columns valid.
    return std::max(1, int(std::floor((inner + _spacing.x) / step)));
}

float GridLayout::HeightFor(int count, float width) const {
    const int columns = ColumnsFor(width);
    // Rounds up: 7 cells in 3 columns take 9 / 3 = 3 rows.
    const int rows = (std::max(count, 0) + columns - 1) / columns;
    const float cells = rows > 0 ? float(rows) * _cellSize.y + float(rows - 1) * _spacing.y : 0.0f;
    return _padding.z + cells + _padding.w;
}

Vec2 GridLayout::CellOffset(int index, int count, float width) const {
    const int columns = ColumnsFor(width);
    const int row = index / columns;
    const int column = index % columns;
    float left = _padding.x;
    if (_centerRows) {
        // The last row may be short: 5 cells in 3 columns leave 2, using 410 by default, so at
        // width 620 it starts at 105.
        const int inRow = std::min(columns, count - row * columns);
        const float used = float(inRow) * _cellSize.x + float(inRow - 1) * _spacing.x;
        left = _padding.x + std::max(0.0f, (width - _padding.x - _padding.y - used) * 0.5f);
    }
    const float x = left + float(column) * (_cellSize.x + _spacing.x);
    const float top = _padding.z + float(row) * (_cellSize.y + _spacing.y);
    return Vec2(x, -top - _cellSize.y);
}

}  // namespace engine
