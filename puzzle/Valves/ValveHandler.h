#pragma once
// A valve of the segment: a tap, or a swipe in its turning direction, turns the pipe under it (with
// that pipe's sibling objects) by rotateAngle degrees about the view axis. The moved joints separate
// from their neighbours and join others; the pipes controller schedules the route updates.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "puzzle/Helpers/IHitTestProvider.h"

namespace Sprocklet::Pipes {

class BlinkTweener;
class Pipe;
class ITutorialAnnouncer;

class ValveHandler : public engine::content::SerializedComponent<ValveHandler> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;

    static constexpr const char* TutorialTextKey = "label_tutorial_tap_to_turn";
    static constexpr const char* TurnSound = "red_valve";
    static constexpr const char* ConnectionEffect = "Valve_Connection";
    static constexpr float HandFadeTime = 0.2f;
    static constexpr float ConnectionEffectLife = 2.f;

    // The pipes controller subscribes its route update; nothing raises it.
    static engine::Event<>& OnPipeRotated();

    std::shared_ptr<Utils::IHitTestProvider> hitTestProvider;
    // The pivot that turns.
    Ref<engine::scene::Transform> pipesRoot;
    // Degrees per turn; positive turns clockwise (the z angle decreases).
    float rotateAngle = 90.f;
    engine::anim::AnimationCurve curve;
    Ref<engine::scene::SceneObject> valveModel;
    Ref<engine::scene::SceneObject> leftArrow;
    Ref<engine::scene::SceneObject> rightArrow;
    Ref<engine::scene::SceneObject> tapHand;
    Ref<Pipe> pipeUnder;
    // Seconds per turn, from the levels data (content must set it: 0 turns at once).
    float rotateTime = 0.f;
    engine::Vector3 initRotation;
    engine::Vector3 initScale = engine::Vector3::One();
    engine::tween::Sequence sequence;
    // The object of the tutorial caption shown now, if any.
    Ref<engine::scene::SceneObject> announcer;
    float duration = 0.5f;
    float bounceSize = 1.2f;
    Ref<BlinkTweener> blinkTweener;
    std::vector<Ref<Pipe>> pipes;
    std::vector<std::string> connectSoundsMale = {"male_voice_small_reaction_gofra_take_04",
                                                  "male_voice_small_reaction_gofra_take_05",
                                                  "male_voice_small_reaction_gofra_take_07"};
    std::vector<std::string> connectSoundsFemale = {"female_happy_01", "female_happy_02", "female_happy_03"};
    int connectCounter = 0;
    // Touches needed for the next voice line (2 to 4).
    int connectRand = 0;

    // One turn; a touch while a turn runs only gives its feedback.
    void OnFingerTouch();
    // Turns when the swipe's cross product goes the valve's way. Nothing calls it.
    void OnDragTouch(const engine::Vector3& crossProduct);
    // The pipe under the valve's position, or null.
    Pipe* GetPipeUnder();
    // Lets go of every hose plugged into the valve's pipes.
    void FreeHoseConnections();
    // The turned pipe's joints hold no liquid and no spout.
    void ClearConnectors();
    // Back to the angles before the first turn (the pipes controller's ResetPipes).
    virtual void Reset();
    // Shows the hand, the pulse and the caption until the first touch, unless the player turned a valve before.
    virtual void TryShowTutorial();

    // A turn is running.
    bool IsTurning() const;
    // Does the swipe's z go the valve's way.
    bool TurnsOn(float crossZ) const { return (crossZ < 0.f) == (rotateAngle > 0.f); }

    ValveHandler();
    // Also gives the copy a hit-test provider of its own.
    ValveHandler(const ValveHandler& other);

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void OnTurnComplete();
    void PlayConnectionEffects();
    void CountVoiceLine();
    void HideTutorial();
    void StartHandPulse();
    static int DrawConnectRand();

    bool handPulsing = false;
};
ENGINE_DECLARE_TYPE(ValveHandler);

}  // namespace Sprocklet::Pipes
