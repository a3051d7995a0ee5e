#pragma once
// What both physics worlds share besides geometry (header only, no link dependency): the
// layer-collision matrix, the ignored collider pairs, and sending a trigger or contact callback to
// a collider's object and, when different, its body's object.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Runtime.h"

namespace engine::physics2d::detail {

class CollisionRules {
public:
    CollisionRules() { std::fill(std::begin(layers_), std::end(layers_), ~0u); }

    // False (with a logged error) for a layer number outside 0..31.
    bool IgnoreLayerCollision(int a, int b, bool ignore) {
        if (!Valid(a) || !Valid(b)) {
            Log::Error("IgnoreLayerCollision: layer numbers must be between 0 and 31.");
            return false;
        }
        for (auto [x, y] : {std::pair(a, b), std::pair(b, a)})
            layers_[x] = ignore ? layers_[x] & ~(1u << y) : layers_[x] | (1u << y);
        return true;
    }
    bool LayersCollide(int a, int b) const { return !Valid(a) || !Valid(b) || (layers_[a] & (1u << b)) != 0; }

    void IgnorePair(int idA, int idB, bool ignore) {
        const auto key = Key(idA, idB);
        auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
        const bool present = it != ignored_.end() && *it == key;
        if (ignore && !present) ignored_.insert(it, key);
        if (!ignore && present) ignored_.erase(it);
    }
    bool IsIgnored(int idA, int idB) const {
        return std::binary_search(ignored_.begin(), ignored_.end(), Key(idA, idB));
    }

private:
    static bool Valid(int layer) { return layer >= 0 && layer < scene::Layers::Count; }
    static std::pair<int, int> Key(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

    uint32_t layers_[scene::Layers::Count];
    std::vector<std::pair<int, int>> ignored_;  // sorted (low id, high id)
};

// Sends `fn` to the live components of the collider's object, then of its body's object.
template <class ColliderT>
void NotifyObjects(const Ref<ColliderT>& collider, const char* name, const std::function<void(scene::Component&)>& fn) {
    scene::Runtime* rt = scene::Runtime::TryCurrent();
    ColliderT* c = collider.Get();
    if (!rt || !c) return;
    Ref<scene::SceneObject> bodyObject;
    if (auto* rb = c->AttachedRigidbody(); rb && &rb->GetSceneObject() != &c->GetSceneObject())
        bodyObject = &rb->GetSceneObject();
    rt->SendToLive(c->GetSceneObject(), name, fn);
    if (scene::SceneObject* o = bodyObject.Get()) rt->SendToLive(*o, name, fn);
}

// Both sides of a pair hear of each other, as long as both are still in the world.
template <class ColliderT, class IsLive, class Call>
void NotifyPair(const Ref<ColliderT>& a, const Ref<ColliderT>& b, const char* name, IsLive isLive, Call call) {
    for (int side = 0; side < 2; ++side) {
        const Ref<ColliderT>& self = side == 0 ? a : b;
        const Ref<ColliderT>& other = side == 0 ? b : a;
        if (!self.Get() || !other.Get() || !isLive(*self) || !isLive(*other)) return;
        ColliderT& o = *other;
        NotifyObjects(self, name, [&](scene::Component& c) { call(c, o); });
    }
}

}  // namespace engine::physics2d::detail
