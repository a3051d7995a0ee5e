/*
 * Each setter reads the whole position, swaps one coordinate in a copy and writes the whole vector
 * back, so the other two return as they were read. The local and global groups differ only in
 * which position they read and write.
 */
#include "util/Extensions/TransformExtension.h"

#include "util/Extensions/VectorExtension.h"

void TransformExtension::SetLocalPositionX(Transform& t, float x) {
    t.SetLocalPosition(VectorExtension::SetX(t.LocalPosition(), x));
}
void TransformExtension::SetLocalPositionY(Transform& t, float y) {
    t.SetLocalPosition(VectorExtension::SetY(t.LocalPosition(), y));
}
void TransformExtension::SetLocalPositionZ(Transform& t, float z) {
    t.SetLocalPosition(VectorExtension::SetZ(t.LocalPosition(), z));
}
void TransformExtension::SetGlobalPositionX(Transform& t, float x) {
    t.SetPosition(VectorExtension::SetX(t.Position(), x));
}
void TransformExtension::SetGlobalPositionY(Transform& t, float y) {
    t.SetPosition(VectorExtension::SetY(t.Position(), y));
}
void TransformExtension::SetGlobalPositionZ(Transform& t, float z) {
    t.SetPosition(VectorExtension::SetZ(t.Position(), z));
}

// Recursion reaches the root first and names are appended on the way back: B under A gives "/A" +
// "/B".
std::string TransformExtension::FullTransformName(const Transform& t) {
    const std::string own = "/" + t.Name();
    const Transform* parent = t.Parent();
    return parent ? FullTransformName(*parent) + own : own;
}
