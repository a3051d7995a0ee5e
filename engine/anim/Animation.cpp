/*
 * Plays animation clips on a scene object through one state per clip, holding its time, speed and
 * wrap mode. The states are built from clip_ and clips_ on first use, so methods that need them
 * call BuildStates first. Play enables one state and stops the others. While the component is
 * enabled the ticker holds it, and Tick advances each enabled state, poses the object, sends the
 * events passed on the way and ends clips that play once.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/ClipSampler.h"
#include "engine/anim/detail/AnimationTicker.h"
#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine::anim {

ENGINE_REGISTER_TYPE(Animation) {
    r.Name("engine.anim.Animation").Base<scene::Component>();
    r.Field("clip", &Animation::clip_).Field("clips", &Animation::clips_);
    r.Field("playAutomatically", &Animation::playAutomatically_);
}

// Not wrapped: 3 seconds into a 2-second looping clip gives 1.5. A clip without length gives 0
// instead of dividing by zero.
float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0.f ? time / length : 0.f;
}

// Copies the setup but not enabled, time or justStarted, so playback is not carried over. built_
// goes along with the states; otherwise the copy would build again from clips_ and bring back
// states that RemoveClip had taken out.
Animation::Animation(const Animation& other)
    : Cloneable(other),
      clip_(other.clip_),
      clips_(other.clips_),
      playAutomatically_(other.playAutomatically_),
      built_(other.built_) {
    for (const auto& s : other.states_) {
        AnimationState copy;
        copy.name = s.name;
        copy.clip = s.clip;
        copy.speed = s.speed;
        copy.weight = s.weight;
        copy.wrapMode = s.wrapMode;
        states_.push_back(std::move(copy));
    }
}

// The first clip with a given name wins, and clip_ goes first: clip_ "Run" with clips_ "Run" and
// "Idle" gives two states.
void Animation::BuildStates() {
    if (built_) return;
    built_ = true;
    auto add = [&](const std::shared_ptr<AnimationClip>& clip) {
        if (!clip) return;
        const bool known = std::any_of(states_.begin(), states_.end(),
                                       [&](const AnimationState& s) { return s.clip == clip || s.name == clip->name; });
        if (known) return;
        AnimationState s;
        s.name = clip->name;
        s.clip = clip;
        s.wrapMode = clip->wrapMode;
        states_.push_back(std::move(s));
    };
    add(clip_);
    for (const auto& c : clips_) add(c);
}

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    clip_ = std::move(clip);
    // Before the states are built nothing needs adding, as BuildStates will pick up clip_ itself.
    if (built_ && clip_ && !GetState(clip_->name)) AddClip(clip_);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    BuildStates();
    if (name.empty()) name = clip->name;
    AnimationState s;
    s.name = name;
    s.clip = clip;
    s.wrapMode = clip->wrapMode;
    // A state of the same name is replaced whole, which also drops its time and its enabled flag.
    if (AnimationState* existing = GetState(name))
        *existing = std::move(s);
    else
        states_.push_back(std::move(s));
    clips_.push_back(std::move(clip));
}

void Animation::RemoveClip(std::string_view name) {
    BuildStates();
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

int Animation::GetClipCount() {
    BuildStates();
    return static_cast<int>(states_.size());
}

AnimationState* Animation::GetState(std::string_view name) {
    BuildStates();
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// The pointers lead into states_, so adding or removing clips may leave them dangling.
std::vector<AnimationState*> Animation::States() {
    BuildStates();
    std::vector<AnimationState*> out;
    for (auto& s : states_) out.push_back(&s);
    return out;
}

bool Animation::Play() {
    BuildStates();
    if (!clip_) return false;
    // Searched by clip, not by name, because AddClip may have filed it under another name.
    for (const auto& s : states_)
        if (s.clip == clip_) return Play(s.name);
    return false;
}

// An unknown name leaves whatever is playing untouched. A state that is already playing goes on
// from its current time instead of restarting.
bool Animation::Play(std::string_view name) {
    AnimationState* target = GetState(name);
    if (!target) {
        Log::Warning("Animation on '" + Name() + "': no clip named '" + std::string(name) + "' to play.");
        return false;
    }
    for (auto& s : states_)
        if (&s != target && s.enabled) {
            s.enabled = false;
            s.time = 0.f;
        }
    if (!target->enabled) {
        target->enabled = true;
        // Tick hands this to EventsBetween once, as the mark of a fresh start.
        target->justStarted = true;
    }
    return true;
}

void Animation::Stop() {
    BuildStates();
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->enabled = false;
        s->time = 0.f;
    }
}

void Animation::Rewind() {
    BuildStates();
    for (auto& s : states_) {
        s.time = 0.f;
        s.justStarted = s.enabled;
    }
}

void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = GetState(name)) {
        s->time = 0.f;
        s->justStarted = s->enabled;
    }
}

bool Animation::IsPlaying() {
    BuildStates();
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

bool Animation::IsPlaying(std::string_view name) {
    const AnimationState* s = GetState(name);
    return s && s->enabled;
}

void Animation::SampleStates() {
    for (const auto& s : states_)
        if (s.enabled && s.clip && s.weight > 0.f) ClipSampler::Sample(GetSceneObject(), *s.clip, s.time, s.wrapMode);
}

void Animation::Sample() {
    BuildStates();
    SampleStates();
}

// Example for a clip that plays once: length 2, time 1.9, speed 1 and a step of 0.2 give 2.1, so
// the time is held at 2, the pose and events up to 2 are delivered, and only then is the state
// disabled and set back to 0.
void Animation::Tick(float deltaTime) {
    BuildStates();
    // Sampling or an event receiver may destroy this component, so the reference is tested after
    // each before members are touched again.
    const Ref<Animation> self(this);
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = states_[i];
        if (!s.enabled || !s.clip) continue;
        // Holds the clip while its events are sent. Receivers may change states_, so the loop
        // works on local copies and looks the state up again by index afterwards.
        const auto clip = s.clip;
        const float previous = s.time;
        const bool fromStart = s.justStarted;
        s.justStarted = false;
        // An infinite or NaN step would spoil the time for good, so it counts as 0.
        const float step = std::isfinite(deltaTime * s.speed) ? deltaTime * s.speed : 0.f;
        s.time += step;
        const float length = clip->Length();
        const bool ends = s.wrapMode == AnimationWrapMode::Once && (s.speed >= 0.f ? s.time >= length : s.time <= 0.f);
        if (ends && s.speed >= 0.f) s.time = length;
        const AnimationWrapMode wrap = s.wrapMode;
        const float now = s.time;
        ClipSampler::Sample(GetSceneObject(), *clip, now, wrap);
        if (!self) return;
        for (const AnimationEvent* e : ClipSampler::EventsBetween(*clip, previous, now, fromStart, wrap)) {
            AnimationEvents::Send(GetSceneObject(), *e);
            if (!self) return;
        }
        if (i >= states_.size()) return;  // a receiver removed clips
        if (ends && states_[i].clip == clip) {
            states_[i].enabled = false;
            states_[i].time = 0.f;
        }
    }
}

void Animation::OnEnable() {
    Systems::Get<detail::AnimationTicker>().Add(*this);
    // States still enabled from before a disable carry on, because OnDisable leaves them as they
    // are; the automatic start is for when nothing is playing.
    if (playAutomatically_ && clip_ && !IsPlaying()) Play();
}

void Animation::OnDisable() {
    if (auto* ticker = Systems::TryGet<detail::AnimationTicker>()) ticker->Remove(*this);
}

}  // namespace engine::anim
