/*
 * Registers one frame callback that advances the listed animators first and the clip players after
 * them. Add and Remove maintain the two lists, and TickAll walks a copy, so ticked code may call
 * either during a pass.
 */
#include "engine/anim/detail/AnimationTicker.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine::anim::detail {

namespace {
template <class T, class F>
void TickAll(std::vector<Ref<T>>& list, const char* kind, F&& tick) {
    const std::vector<Ref<T>> snapshot = list;  // callbacks may enable or disable others
    for (const auto& ref : snapshot) {
        T* item = ref.Get();
        // Checked right before each tick, since an earlier one may have destroyed or disabled this
        // item. Disabled items stay listed.
        if (!item || !item->IsActiveAndEnabled()) continue;
        try {
            tick(*item);
        } catch (const std::exception& e) {
            // The reference is tested again because the tick may have destroyed its object before
            // throwing. The remaining items still run.
            Log::Error(std::string("Exception in ") + kind + " on '" + (ref ? ref->Name() : std::string("?")) +
                       "': " + e.what());
        }
    }
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

// Before particles (order 0), so that effects follow the pose of this frame.
AnimationTicker::AnimationTicker() : hook_(FrameHooks::Add(FramePhase::Animation, -10, [this] { Run(); })) {}

AnimationTicker::~AnimationTicker() {
    // The hook captures this, so it must not outlive the ticker.
    FrameHooks::Remove(hook_);
}

// Does not look for an existing entry: an animator added twice would be advanced twice per frame.
void AnimationTicker::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimationTicker::Add(Animation& player) {
    players_.emplace_back(&player);
}

void AnimationTicker::Remove(const Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r.Get() == &animator; });
}

void AnimationTicker::Remove(const Animation& player) {
    std::erase_if(players_, [&](const Ref<Animation>& r) { return !r || r.Get() == &player; });
}

void AnimationTicker::Run() {
    TickAll(animators_, "Animator.Update", [](Animator& a) {
        a.Update(a.UpdateMode() == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    });
    TickAll(players_, "Animation.Update", [](Animation& a) { a.Tick(Time::DeltaTime()); });
}

}  // namespace engine::anim::detail
