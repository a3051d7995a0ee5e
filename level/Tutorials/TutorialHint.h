#pragma once
// What the hose, mud and sand hints share: the hand over the game that loops from a start to an end
// point, hidden while a finger touches the screen and back 4 s after the last lift, and the caption.
// Pointer events change nothing before the hand exists; the hand, caption and loop die with the hint.
#include <memory>
#include <string>

#include "engine/core/base/Lifetime.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine::ui {
class Image;
}
namespace Sprocklet::Pipes {
class ITutorialAnnouncer;
}
namespace engine::scene {
class SceneObject;
}

class TutorialHint : public engine::scene::Component {
public:
    static constexpr float InactivityTimer = 4.f;

    TutorialHint() = default;
    // A copy (a template instantiated) starts without a hand, caption or subscriptions of its own.
    // Kept: SandTutorial and TutorialController copy their own members whole and come through here for this part.
    TutorialHint(const TutorialHint& other) : engine::scene::Component(other) {}
    TutorialHint& operator=(const TutorialHint&) = delete;

    // Kills the loop and the caption's own pulse and destroys the hand and the caption.
    void StopTutorial();
    void SetTutorialPausedState(bool paused);

    // Null before the hint started and after it stopped.
    engine::ui::Image* TutorialFinger() const { return tutorialFinger.Get(); }
    Sprocklet::Pipes::ITutorialAnnouncer* Announcer() const;
    const engine::tween::Sequence& TutorialSequence() const { return tutorialSequence; }
    bool CanCountTime() const { return canCountTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The hand template under the active screen; false (logged) when it cannot be made.
    bool CreateFinger();
    // The caption template under the active screen at a canvas point; null (logged) when it cannot be made.
    Sprocklet::Pipes::ITutorialAnnouncer* CreateAnnouncer(const engine::Vector3& localPosition);
    void KeepAnnouncer(Sprocklet::Pipes::ITutorialAnnouncer* announcer);
    // The looping hand animation between two canvas points; the sand hint fades in faster and waits.
    void PlayFingerAnimation(const engine::Vector3& start, const engine::Vector3& end, float fadeInTime, float endWait);

private:
    void OnPointerDown();
    void OnPointerUp();

    float currentInactivityTime = 0.f;
    bool canCountTime = false;
    engine::scene::Ref<engine::ui::Image> tutorialFinger;
    engine::scene::Ref<engine::scene::SceneObject> announcerObject;
    engine::tween::Sequence tutorialSequence;
    std::shared_ptr<engine::LifetimeAnchor> inputSubscriptions;
};

ENGINE_DECLARE_TYPE(TutorialHint);
