#pragma once
// One stage dot of the in-game HUD: empty or filled. Becoming filled pops the dot (the empty image
// grows, then the filled one shrinks back from the same scale), with an optional effect.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class GameStageItem : public engine::content::SerializedComponent<GameStageItem> {
public:
    static constexpr float VfxLifetime = 3.f;

    // Nothing when the state does not change.
    void SetFilled(bool isFilled);
    bool IsFilled() const { return stateFilled; }

    engine::Ref<engine::scene::SceneObject> empty;
    engine::Ref<engine::scene::SceneObject> filled;
    bool shouldUseVfx = false;
    std::shared_ptr<engine::scene::SceneObject> vfx;
    float animScale = 1.3f;
    float scaleDuration = 0.3f;

protected:
    void OnWake() override;

private:
    bool stateFilled = false;
};

ENGINE_DECLARE_TYPE(GameStageItem);
