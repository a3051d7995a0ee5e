#pragma once
// Sends a character's animator triggers by their names, and knows the clip of each state.
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "level/Characters/CharacterEnums.h"
#include "services/Interfaces/CharactersState.h"

namespace Sprocklet::Characters {

class CharacterAnimationController : public engine::content::SerializedComponent<CharacterAnimationController> {
public:
    struct ClipInfo {
        CharactersState characterState = CharactersState::None;
        std::shared_ptr<engine::anim::AnimationClip> clip;
    };

    std::vector<ClipInfo> clips;

    // Takes the animator on the same object.
    void Initialize();
    void RunAnimation(AnimTrigger trigger);
    // Seconds of the first clip of the state; 0 without one.
    float GetDurationClip(CharactersState state) const;

    void RemapReferences(engine::scene::Remapper& remapper) override;

private:
    engine::scene::Ref<engine::anim::Animator> characterAnimator;
};

ENGINE_DECLARE_TYPE(CharacterAnimationController);
ENGINE_DECLARE_TYPE(CharacterAnimationController::ClipInfo);

}  // namespace Sprocklet::Characters
