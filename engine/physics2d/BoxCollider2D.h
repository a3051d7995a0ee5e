#pragma once
// An axis-aligned box of a size around the offset, in its object's local space (it turns and
// scales with the object).
#include "engine/physics2d/Collider2D.h"

namespace engine::physics2d {

class BoxCollider2D : public scene::Cloneable<BoxCollider2D, Collider2D> {
    ENGINE_TYPE_FRIEND(BoxCollider2D);

public:
    const Vector2& Size() const { return size_; }
    void SetSize(const Vector2& size);

protected:
    void BuildLocalShape(detail::Shape2D& out) const override;

private:
    Vector2 size_ = Vector2::One();
};
ENGINE_DECLARE_TYPE(BoxCollider2D);

}  // namespace engine::physics2d
