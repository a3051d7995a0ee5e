#pragma once
// GridLayoutGroup: children in cells of one size, with spacing, filled row by row (or column by
// column) from a start corner. The column count is fixed, follows from a fixed row count, or
// (flexible) is as many as the width holds.
#include "engine/ui/layout/LayoutGroup.h"

namespace engine::ui {

class GridLayoutGroup : public scene::Cloneable<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { Change(startCorner_, corner); }
    StartAxis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis axis) { Change(startAxis_, axis); }
    const Vector2& CellSize() const { return cellSize_; }
    void SetCellSize(const Vector2& size) { Change(cellSize_, size); }
    const Vector2& Spacing() const { return spacing_; }
    void SetSpacing(const Vector2& spacing) { Change(spacing_, spacing); }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { Change(constraint_, constraint); }
    // Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int ConstraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count) { Change(constraintCount_, count < 1 ? 1 : count); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    ENGINE_TYPE_FRIEND(GridLayoutGroup);
    void SetCellsAlongAxis(int axis);
    int Count() const;

    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Vector2 cellSize_{100.f, 100.f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

ENGINE_DECLARE_TYPE(GridLayoutGroup::Corner);
ENGINE_DECLARE_TYPE(GridLayoutGroup::StartAxis);
ENGINE_DECLARE_TYPE(GridLayoutGroup::Constraint);
ENGINE_DECLARE_TYPE(GridLayoutGroup);

}  // namespace engine::ui
