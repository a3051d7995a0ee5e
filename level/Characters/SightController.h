#pragma once
// Turns a character's pupils towards the dragging finger ("_RotationAngle" in (0, 360], 0 again when
// the drag ends). The default sight is the world's left; a character facing right is mirrored.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "services/Interfaces/IInputService.h"

namespace Sprocklet::Characters {

class Character;

class SightController : public engine::content::SerializedComponent<SightController> {
public:
    std::vector<engine::scene::Ref<engine::render::Renderer>> eyePupilRenderers;
    engine::scene::Ref<engine::scene::Transform> eyesCenter;

    bool IsFlipped() const { return isFlipped; }
    // The angle for a pointer at a screen position, as the pupils get it.
    float AngleTo(engine::Vector2 screenPosition) const;
    void SetPupilsRotation(float angle);
    void ResetPupilsRotation() { SetPupilsRotation(0.f); }

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OnDrag(const Sprocklet::Input::PointerEventData& data);
    void OnDragEnd(const Sprocklet::Input::PointerEventData& data);

    engine::scene::Ref<Character> character;
    bool isFlipped = false;
    engine::scene::Ref<engine::render::Camera> mainCamera;
};

ENGINE_DECLARE_TYPE(SightController);

}  // namespace Sprocklet::Characters
