#pragma once
// The goo of an acid finish: slides in front of the character it covers, covers it in about 1.33 s of
// game time ("_OffsetMask" from 0 to 1 at 0.75 a second) and then hides it.
#include "engine/content/SerializedComponent.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Sprocklet::Characters {

class GooBehaviour : public engine::content::SerializedComponent<GooBehaviour> {
public:
    static constexpr float CoverSpeed = 0.75f;

    // Starts the cover of `character` (null: nobody) from 0.
    void SetCharacterUnderGoo(engine::scene::SceneObject* character);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    engine::scene::Ref<engine::render::Renderer> gooRenderer;
    engine::scene::Ref<engine::scene::SceneObject> characterUnderGoo;
};

ENGINE_DECLARE_TYPE(GooBehaviour);

}  // namespace Sprocklet::Characters
