/*
 * Interns property names as small integers and reads typed values stored under them. The name
 * table is shared by the whole process and guarded by a mutex, while a value set has no lock of
 * its own. Each typed read asks the variant for one kind, and colours and vectors stand in for
 * each other.
 */
#include "engine/render/PropertyValues.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace engine::render {

namespace {
// ids and names are inverse maps: names[ids[n]] equals n. Both change under the mutex.
struct IdTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};
IdTable& Table() {
    static IdTable* table = new IdTable();  // lives for the process: ids are kept in statics
    return *table;
}
}  // namespace

int ShaderProperty::PropertyToID(std::string_view name) {
    IdTable& t = Table();
    std::lock_guard lock(t.mutex);
    std::string key(name);
    auto it = t.ids.find(key);
    if (it != t.ids.end()) return it->second;
    // The id is the index the name is about to take, so it must be read before the push: the first
    // name gets 0, the next 1.
    const int id = static_cast<int>(t.names.size());
    t.names.push_back(key);
    t.ids.emplace(std::move(key), id);
    return id;
}

std::string ShaderProperty::NameOf(int id) {
    IdTable& t = Table();
    std::lock_guard lock(t.mutex);
    // Returns a copy made under the lock, because a later push may reallocate the vector.
    return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[id] : std::string();
}

std::optional<float> PropertyValues::Float(int id) const {
    if (const float* f = Find<float>(id)) return *f;
    return std::nullopt;
}

std::optional<Color> PropertyValues::GetColor(int id) const {
    if (const Color* c = Find<Color>(id)) return *c;
    // Components map in order, x to r through w to a, with no scaling or clamping.
    if (const Vector4* v = Find<Vector4>(id)) return Color(v->x, v->y, v->z, v->w);
    return std::nullopt;
}

std::optional<Vector4> PropertyValues::GetVector(int id) const {
    if (const Vector4* v = Find<Vector4>(id)) return *v;
    if (const Color* c = Find<Color>(id)) return Vector4(c->r, c->g, c->b, c->a);
    return std::nullopt;
}

std::optional<Matrix4x4> PropertyValues::GetMatrix(int id) const {
    if (const Matrix4x4* m = Find<Matrix4x4>(id)) return *m;
    return std::nullopt;
}

std::shared_ptr<Texture> PropertyValues::GetTexture(int id) const {
    const auto* t = Find<std::shared_ptr<Texture>>(id);
    // Null means either no texture entry or a stored null; HasTexture tells them apart.
    return t ? *t : nullptr;
}

bool PropertyValues::HasTexture(int id) const {
    return Find<std::shared_ptr<Texture>>(id) != nullptr;
}

// The pointer refers into the map and holds until this entry is overwritten or erased.
const std::vector<float>* PropertyValues::FloatArray(int id) const {
    return Find<std::vector<float>>(id);
}
const std::vector<Color>* PropertyValues::ColorArray(int id) const {
    return Find<std::vector<Color>>(id);
}
const std::vector<Vector4>* PropertyValues::VectorArray(int id) const {
    return Find<std::vector<Vector4>>(id);
}

}  // namespace engine::render
