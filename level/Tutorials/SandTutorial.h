#pragma once
// The drag-to-dig hint of the first sand segment: the hand draws a short stroke through the sand.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "level/Tutorials/TutorialHint.h"

class SandTutorial : public engine::content::SerializedComponent<SandTutorial, TutorialHint> {
public:
    static constexpr float MaxTextSize = 90.f;
    static constexpr float BounceTime = 0.8f;
    // How far along the stroke's direction the caption sits, in canvas units of the stroke.
    static constexpr float TextOffsetFactor = 9.3f;

    // Always true; what it cannot make is logged.
    bool TryPlayTutorial(const engine::Vector3& start, const engine::Vector3& end);
};

ENGINE_DECLARE_TYPE(SandTutorial);
