#pragma once
// One coordinate of a transform's local or world position, and its full path name.
#include <string>

#include "engine/scene/Transform.h"

struct TransformExtension {
    using Transform = engine::scene::Transform;

    static void SetLocalPositionX(Transform& t, float x);
    static void SetLocalPositionY(Transform& t, float y);
    static void SetLocalPositionZ(Transform& t, float z);
    static void SetGlobalPositionX(Transform& t, float x);
    static void SetGlobalPositionY(Transform& t, float y);
    static void SetGlobalPositionZ(Transform& t, float z);
    // "/" + name for every transform from the root down to this one ("/A/B").
    static std::string FullTransformName(const Transform& t);
};
