#pragma once
// The run's live animators and legacy clip players, advanced once per frame in the animation
// phase in the order they became live (an engine::Systems entry).
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/scene/Ref.h"

namespace engine::anim {
class Animator;
class Animation;
}  // namespace engine::anim

namespace engine::anim::detail {

class AnimationTicker {
public:
    AnimationTicker();
    ~AnimationTicker();
    AnimationTicker(const AnimationTicker&) = delete;
    AnimationTicker& operator=(const AnimationTicker&) = delete;

    void Add(Animator& animator);
    void Add(Animation& player);
    void Remove(const Animator& animator);
    void Remove(const Animation& player);

private:
    void Run();

    HookId hook_ = 0;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> players_;
};

}  // namespace engine::anim::detail
