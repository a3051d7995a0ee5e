/*
 * Describes the core value types to the registry by pairing a text name with a pointer to each
 * listed data member. Every Register just fills the builder it receives, and the types do not
 * depend on each other's registration here. The text is what data is matched against, while the
 * member pointer is checked by the compiler: renaming a C++ member breaks the build here, but
 * changing a string still compiles and alters the accepted field name.
 */
#pragma once
// Registrations of the engine core's value types (vectors, quaternion, colours, rectangles, bounds,
// GUID, dates) so that data assets and the game's JSON reader can fill their fields by name.
// Included by TypeRegistry.h; not for direct use.
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Guid.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/text/DateTime.h"
#include "engine/core/text/TimeSpan.h"

namespace engine {

template <>
struct TypeRegistration<Vector2> {
    static void Register(TypeBuilder<Vector2>& r) { r.Name("Vector2").Field("x", &Vector2::x).Field("y", &Vector2::y); }
};
template <>
struct TypeRegistration<Vector3> {
    static void Register(TypeBuilder<Vector3>& r) {
        r.Name("Vector3").Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    }
};
template <>
struct TypeRegistration<Vector4> {
    static void Register(TypeBuilder<Vector4>& r) {
        r.Name("Vector4").Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z);
        r.Field("w", &Vector4::w);
    }
};
template <>
struct TypeRegistration<Quaternion> {
    static void Register(TypeBuilder<Quaternion>& r) {
        r.Name("Quaternion").Field("x", &Quaternion::x).Field("y", &Quaternion::y).Field("z", &Quaternion::z);
        r.Field("w", &Quaternion::w);
    }
};
// Color and Color32 use the same four field names, so the field names alone do not tell which of
// the two a piece of data is meant for.
template <>
struct TypeRegistration<Color> {
    static void Register(TypeBuilder<Color>& r) {
        r.Name("Color").Field("r", &Color::r).Field("g", &Color::g).Field("b", &Color::b).Field("a", &Color::a);
    }
};
template <>
struct TypeRegistration<Color32> {
    static void Register(TypeBuilder<Color32>& r) {
        r.Name("Color32").Field("r", &Color32::r).Field("g", &Color32::g).Field("b", &Color32::b);
        r.Field("a", &Color32::a);
    }
};
template <>
struct TypeRegistration<Rect> {
    static void Register(TypeBuilder<Rect>& r) {
        r.Name("Rect").Field("x", &Rect::x).Field("y", &Rect::y).Field("width", &Rect::width);
        r.Field("height", &Rect::height);
    }
};
// Described by center and size, so data must give these two and not a minimum and maximum corner.
template <>
struct TypeRegistration<Bounds> {
    static void Register(TypeBuilder<Bounds>& r) {
        r.Name("Bounds").Field("center", &Bounds::center).Field("size", &Bounds::size);
    }
};
// Guid is registered by name alone, as are DateTime and TimeSpan below. With no fields listed,
// their content cannot be filled field by field from this registration.
template <>
struct TypeRegistration<Guid> {
    static void Register(TypeBuilder<Guid>& r) { r.Name("Guid"); }
};
template <>
struct TypeRegistration<DateTime> {
    static void Register(TypeBuilder<DateTime>& r) { r.Name("DateTime"); }
};
template <>
struct TypeRegistration<TimeSpan> {
    static void Register(TypeBuilder<TimeSpan>& r) { r.Name("TimeSpan"); }
};

}  // namespace engine
