#pragma once

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Places the element's active children in a grid of equal cells, row by row from the top left; the
// children's own anchors and size are not used (their pivot is). With _fitHeight the element grows
// or shrinks to the rows it holds, about its pivot: the content of a scroll view, pivot at its top.
//
// Content fields: _cellSize [200, 200], _spacing [10, 10], _padding [0, 0, 0, 0] (left, right,
// top, bottom), _columns [0] (0: as many as fit the width), _fitHeight [false], _centerRows [true]
// (rows narrower than the element sit in its middle).
class GridLayout : public Component {
  public:
    static void Describe(TypeBuilder<GridLayout>& t);

    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { _cellSize = size; }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { _spacing = spacing; }
    Vec4 Padding() const { return _padding; }
    void SetPadding(Vec4 padding) { _padding = padding; }
    int Columns() const { return _columns; }
    void SetColumns(int columns) { _columns = columns; }
    bool FitHeight() const { return _fitHeight; }
    void SetFitHeight(bool fit) { _fitHeight = fit; }

    // Columns used for a width, and the height `count` cells need.
    int ColumnsFor(float width) const;
    float HeightFor(int count, float width) const;
    // Min corner of cell `index`, relative to the element's top left corner (y up: negative).
    Vec2 CellOffset(int index, int count, float width) const;

  private:
    Vec2 _cellSize{200.0f};
    Vec2 _spacing{10.0f};
    Vec4 _padding{0.0f};
    int _columns = 0;
    bool _fitHeight = false;
    bool _centerRows = true;
};

}  // namespace engine
