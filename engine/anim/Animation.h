#pragma once
// Animation: the legacy clip player. It holds named clips, plays one at a time on its object
// (Play stops the others), and offers per-state time and speed, Stop (which also rewinds), Rewind
// and Sample (writes the pose at the current time at once). A Once clip stops and rewinds when it
// ends, after its last frame has been written; ClampForever holds the last frame and keeps playing.
// Events of the clips call named methods as the animator's do. Ticked in the animation phase on
// scaled time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

namespace engine::anim {

// One clip's playback inside an Animation.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0.f;
    float speed = 1.f;
    float weight = 1.f;
    bool enabled = false;  // playing
    AnimationWrapMode wrapMode = AnimationWrapMode::Once;

    float Length() const { return clip ? clip->Length() : 0.f; }
    float NormalizedTime() const;
    void SetNormalizedTime(float t) { time = t * Length(); }

private:
    friend class Animation;
    bool justStarted = false;
};

class Animation : public scene::Cloneable<Animation> {
public:
    Animation() = default;
    // Also copies the clip states the original built.
    Animation(const Animation& other);

    // The default clip (played by Play() and, with playAutomatically, when enabled).
    const std::shared_ptr<AnimationClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    bool PlayAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

    // Adds a clip under `name` (its own name when empty), replacing a clip of that name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount();

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the named clip and stops the others; false (with a warning) when there is no such clip.
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    // Writes the playing states' pose at their current times now.
    void Sample();
    bool IsPlaying();
    bool IsPlaying(std::string_view name);

    // The state of a clip; null when there is none.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }
    // Every state, in the order the clips were added (the default clip first).
    std::vector<AnimationState*> States();

    // Advances the playing states; the frame loop calls it with the scaled frame time.
    void Tick(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_FRIEND(Animation);
    void BuildStates();
    void SampleStates();

    // Authored.
    std::shared_ptr<AnimationClip> clip_;
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    bool playAutomatically_ = true;

    // Run time.
    std::vector<AnimationState> states_;
    bool built_ = false;
};
ENGINE_DECLARE_TYPE(Animation);

}  // namespace engine::anim
