/*
 * Lays out children as equal cells in a grid. The horizontal input pass collects the children and
 * works out the width, the vertical one turns a column count into a height, and SetCellsAlongAxis
 * then sizes and places the cells. The passes share the child list of LayoutGroup, so the
 * horizontal input pass has to come first, and in flexible mode the width must be settled before
 * rows are counted.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine::ui {

ENGINE_REGISTER_TYPE(GridLayoutGroup::Corner) {
    r.Name("engine.ui.GridLayoutGroup+Corner")
        .Value("UpperLeft", GridLayoutGroup::Corner::UpperLeft)
        .Value("UpperRight", GridLayoutGroup::Corner::UpperRight)
        .Value("LowerLeft", GridLayoutGroup::Corner::LowerLeft)
        .Value("LowerRight", GridLayoutGroup::Corner::LowerRight);
}
ENGINE_REGISTER_TYPE(GridLayoutGroup::StartAxis) {
    r.Name("engine.ui.GridLayoutGroup+Axis")
        .Value("Horizontal", GridLayoutGroup::StartAxis::Horizontal)
        .Value("Vertical", GridLayoutGroup::StartAxis::Vertical);
}
ENGINE_REGISTER_TYPE(GridLayoutGroup::Constraint) {
    r.Name("engine.ui.GridLayoutGroup+Constraint")
        .Value("Flexible", GridLayoutGroup::Constraint::Flexible)
        .Value("FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount)
        .Value("FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount);
}
ENGINE_REGISTER_TYPE(GridLayoutGroup) {
    r.Name("engine.ui.GridLayoutGroup").Base<LayoutGroup>();
    r.Field("startCorner", &GridLayoutGroup::startCorner_).Field("startAxis", &GridLayoutGroup::startAxis_);
    r.Field("cellSize", &GridLayoutGroup::cellSize_).Field("spacing", &GridLayoutGroup::spacing_);
    r.Field("constraint", &GridLayoutGroup::constraint_).Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

namespace {
// Division rounded up: 7 by 3 gives 3. The small amount taken off before rounding keeps float
// error from adding a row to an exact division, so 6 by 3 stays 2. A divisor of 0 or less gives 0.
int CeilDiv(int count, int by) {
    return by <= 0 ? 0 : static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(by) - 0.001f));
}
// How many cells of `cell` with `spacing` fit in `space`; at least 1.
int Fit(float space, float cell, float spacing) {
    // With no positive step from cell to cell there is no limit, and the division below would be
    // by zero or negative.
    if (cell + spacing <= 0.f) return INT_MAX;
    // One spacing is added to the space because n cells have only n - 1 gaps: 320 of space with
    // cells of 100 and spacing 10 is 330 / 110, so 3 cells. The 0.001 keeps an exact fit from
    // rounding down to 2.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}
}  // namespace

int GridLayoutGroup::Count() const {
    // SetCellsAlongAxis divides by this count, so it must not be 0.
    return std::max(1, constraintCount_);  // an authored 0 counts as 1
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base call refills RectChildren, which the count below and the later passes read.
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = Count();
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, Count());
    } else {
        // Flexible grids can shrink to one column and prefer a roughly square shape: 10 children
        // have a root of about 3.16, so 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float pad = static_cast<float>(padding_.Horizontal());
    // The product counts a gap after each column, so one spacing is taken back: 3 columns of 100
    // with spacing 10 give 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1.f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, Count());
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = Count();
    } else {
        // The row count depends on how many columns the present width holds: 10 children at 3
        // columns need 4 rows.
        const float width = GetRectTransform().GetRect().width;
        const int cellCountX = Fit(width - static_cast<float>(padding_.Horizontal()), cellSize_.x, spacing_.x);
        minRows = CeilDiv(count, cellCountX);
    }
    const float minSpace =
        static_cast<float>(padding_.Vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // Minimum and preferred height are the same, since the row count is already settled here.
    SetLayoutInputForAxis(minSpace, minSpace, -1.f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int count = static_cast<int>(children.size());
    // Sizes and positions are both set in the vertical pass, once the width is final.
    if (axis == 0) return;
    const engine::Rect rect = GetRectTransform().GetRect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = Count();
        // Integer division rounded up: 7 children in 3 columns take 2 full rows and 1 partial one.
        // Up to one full row, the count stays at 1.
        if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = Count();
        if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
    } else {
        cellCountX = Fit(rect.width - static_cast<float>(padding_.Horizontal()), cellSize_.x, spacing_.x);
        cellCountY = Fit(rect.height - static_cast<float>(padding_.Vertical()), cellSize_.y, spacing_.y);
    }
    // Relies on the order of the Corner values: the remainder by 2 is 1 for the right-hand corners
    // and the quotient is 1 for the lower ones. LowerLeft is 2, so it gives 0 and 1. Reordering
    // the enum would break this.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis_ == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // The grid is narrowed to the columns and rows the children can occupy, so that alignment
        // moves the occupied block and not empty cells: 2 children in a width for 5 columns make a
        // block 2 wide. This also cuts the INT_MAX that Fit may return down to a usable number.
        actualX = std::clamp(cellCountX, 1, std::max(1, count));
        actualY = std::clamp(cellCountY, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, std::max(1, count));
        actualX = std::clamp(cellCountX, 1, std::max(1, CeilDiv(count, cellsPerMainAxis)));
    }
    const Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
    // Both offsets include the left or top padding and the child alignment.
    const Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (startAxis_ == StartAxis::Horizontal) {
            // With 3 cells per row, child 4 lands in column 1 of row 1. The vertical start axis
            // swaps the two roles.
            x = i % cellsPerMainAxis;
            y = i / cellsPerMainAxis;
        } else {
            x = i / cellsPerMainAxis;
            y = i % cellsPerMainAxis;
        }
        // Starting from the right or the bottom mirrors the index within the occupied block: with
        // 3 columns, 0 becomes 2 and 2 becomes 0.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
    }
}

}  // namespace engine::ui
