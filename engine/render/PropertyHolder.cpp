/*
 * Answers typed reads of shader values through two layers, the holder's own values and then an
 * optional set of defaults. Each scalar or array getter passes a small reader lambda to one of two
 * lookup templates, which apply the layer order in one place. Textures follow the same order by
 * hand, since a stored null has to be told apart from no entry.
 */
#include "engine/render/PropertyHolder.h"

#include <cmath>

namespace engine::render {

namespace {
// The value set in `values`, else in `defaults`, else `fallback`.
template <class T, class Read>
T Lookup(const PropertyValues& values, const PropertyValues* defaults, int id, Read read, T fallback) {
    // The reader returns an empty optional for a missing id and for a value of another kind, so a
    // float stored under the id does not hide a default colour.
    if (auto v = read(values, id)) return *v;
    if (defaults)
        if (auto v = read(*defaults, id)) return *v;
    return fallback;
}
template <class T, class Read>
std::vector<T> LookupArray(const PropertyValues& values, const PropertyValues* defaults, int id, Read read) {
    // The test is on the pointer, not the length: an empty array set here wins over a filled
    // default. The caller receives a copy.
    if (const auto* v = read(values, id)) return *v;
    if (defaults)
        if (const auto* v = read(*defaults, id)) return *v;
    return {};
}
}  // namespace

float PropertyHolder::GetFloat(PropertyId p) const {
    return Lookup(
        values_, defaults_, p.id, [](const PropertyValues& v, int id) { return v.Float(id); }, 0.f);
}

int PropertyHolder::GetInt(PropertyId p) const {
    // Rounds to the nearest integer, halves away from zero, so a stored 2.5 reads as 3 and -2.5 as
    // -3. Beyond 16777216 a float cannot hold each integer, so 16777217 comes back as 16777216.
    return static_cast<int>(std::lround(GetFloat(p)));
}

Color PropertyHolder::GetColor(PropertyId p) const {
    return Lookup(
        values_, defaults_, p.id, [](const PropertyValues& v, int id) { return v.GetColor(id); }, Color());
}

Vector4 PropertyHolder::GetVector(PropertyId p) const {
    return Lookup(
        values_, defaults_, p.id, [](const PropertyValues& v, int id) { return v.GetVector(id); }, Vector4());
}

Matrix4x4 PropertyHolder::GetMatrix(PropertyId p) const {
    return Lookup(
        values_, defaults_, p.id, [](const PropertyValues& v, int id) { return v.GetMatrix(id); },
        Matrix4x4::Identity());
}

std::shared_ptr<Texture> PropertyHolder::GetTexture(PropertyId p) const {
    // A texture set to null still counts as set and hides the default.
    if (values_.HasTexture(p.id)) return values_.GetTexture(p.id);
    return defaults_ ? defaults_->GetTexture(p.id) : nullptr;
}

std::vector<float> PropertyHolder::GetFloatArray(PropertyId p) const {
    return LookupArray<float>(values_, defaults_, p.id,
                              [](const PropertyValues& v, int id) { return v.FloatArray(id); });
}
std::vector<Color> PropertyHolder::GetColorArray(PropertyId p) const {
    return LookupArray<Color>(values_, defaults_, p.id,
                              [](const PropertyValues& v, int id) { return v.ColorArray(id); });
}
std::vector<Vector4> PropertyHolder::GetVectorArray(PropertyId p) const {
    return LookupArray<Vector4>(values_, defaults_, p.id,
                                [](const PropertyValues& v, int id) { return v.VectorArray(id); });
}

}  // namespace engine::render
