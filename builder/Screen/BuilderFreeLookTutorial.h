#pragma once
// The free-look hint: a pulsing finger over one item group, asked for by the builder service until
// the player first zooms the free-look camera in. It shows at once when free look is already on, else
// after the next camera move; it goes when the camera zooms in, the builder starts to hide, or the
// component is disabled. One request per enable.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

class BuilderEvents;

class BuilderFreeLookTutorial : public engine::content::SerializedComponent<BuilderFreeLookTutorial> {
public:
    static constexpr float PulseScale = 0.8f;
    static constexpr float PulseHalfTime = 0.3f;

    BuilderFreeLookTutorial() = default;
    BuilderFreeLookTutorial(const BuilderFreeLookTutorial& other)
        : SerializedComponent(other), tutorialFingerBlueprint(other.tutorialFingerBlueprint) {}

    virtual void Dispose();
    engine::scene::Transform* Finger() const { return bounceTransform.Get(); }

    std::shared_ptr<engine::scene::SceneObject> tutorialFingerBlueprint;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

    // InvalidOperationException while a finger exists.
    virtual void BuilderEvents_OnFreeLookTutorialRequested(engine::scene::Transform* lookAt);
    virtual void BuilderEvents_OnCameraMoveFinished();
    virtual void BuilderEvents_OnCameraZoomedIn() { Dispose(); }
    virtual void BuilderEvents_OnHidePreparing() { Dispose(); }
    virtual void BuilderEvents_OnCameraFreeLookSetActive(bool isActive) { isFreeLook = isActive; }

private:
    std::shared_ptr<BuilderEvents> builderEvents;
    engine::Ref<engine::scene::Transform> bounceTransform;
    bool isFreeLook = false;
};

ENGINE_DECLARE_TYPE(BuilderFreeLookTutorial);

}  // namespace Modules::UiKit::Builder
