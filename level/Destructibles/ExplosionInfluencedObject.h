#pragma once
// A scene object with an intact and an exploded look, switched when a segment ends in an explosion.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class ExplosionInfluencedObject : public engine::content::SerializedComponent<ExplosionInfluencedObject> {
public:
    std::vector<engine::scene::Ref<engine::scene::SceneObject>> objectsForEnable;
    std::vector<engine::scene::Ref<engine::scene::SceneObject>> objectsForDisable;
    bool isExplosionSource = false;

    bool IsExplosionSource() const { return isExplosionSource; }
    void SwitchObjects();
};
ENGINE_DECLARE_TYPE(ExplosionInfluencedObject);
