#pragma once
// Registered helpers the animation tests and fixtures name: a state behaviour that records its
// callbacks, event receivers, a component driving extra clip properties, and a world whose resource
// root is the repository's content folder.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/IAnimatedProperties.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace animtest {

using namespace engine;
using namespace engine::anim;
using engine::scene::SceneObject;

// Every recorded callback, in order ("enter:show", "exit:show", "event:Name").
std::vector<std::string>& Journal();

class Recorder : public StateMachineBehaviour {
public:
    std::string label;
    int weight = 1;
    std::function<void(Animator&)> onEnter;
    std::function<void(Animator&)> onExit;
    void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
        Journal().push_back("enter:" + label);
        if (onEnter) onEnter(a);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo&, int) override {
        Journal().push_back("exit:" + label);
        if (onExit) onExit(a);
    }
};
ENGINE_DECLARE_TYPE(Recorder);

// Receives the show/hide events and the argument kinds.
class Receiver : public scene::Component {
public:
    bool shown = false;
    int hides = 0;
    std::string text;
    int number = 0;
    float fraction = 0.f;
    std::shared_ptr<AnimationEvent> event;
    void Animator_OnShow_Internal() {
        shown = true;
        Journal().push_back("event:" + Name() + ".show");
    }
    void Animator_OnHide_Internal() { ++hides; }
    void TakeString(std::string s) { text = std::move(s); }
    void TakeInt(int i) { number = i; }
    void TakeFloat(float f) { fraction = f; }
    void TakeEvent(std::shared_ptr<AnimationEvent> e) { event = std::move(e); }
};
ENGINE_DECLARE_TYPE(Receiver);

// A second, unrelated component answering the show event.
class OtherReceiver : public scene::Component {
public:
    int calls = 0;
    void Animator_OnShow_Internal() { ++calls; }
};
ENGINE_DECLARE_TYPE(OtherReceiver);

// A receiver whose handler fails.
class Thrower : public scene::Component {
public:
    void Animator_OnShow_Internal() { throw InvalidOperationException("boom"); }
};
ENGINE_DECLARE_TYPE(Thrower);

// Stands in for a graphic: drives "alpha" and "material._CutOff".
class FakeGraphic : public scene::Component, public IAnimatedProperties {
public:
    std::map<std::string, float, std::less<>> values;
    bool SetAnimatedProperty(std::string_view property, float value) override {
        if (property != "alpha" && property != "material._CutOff") return false;
        values[std::string(property)] = value;
        return true;
    }
};

// Linear key pairs: {t0, v0, t1, v1}.
AnimationCurve Line(float t0, float v0, float t1, float v1);
std::shared_ptr<AnimationClip> MakeClip(std::string name, float length,
                                        AnimationWrapMode wrap = AnimationWrapMode::Once);

AnimationEvent Event(float time, std::string functionName, std::string text = {}, int number = 0, float fraction = 0.f);

std::string LogText(CaptureLog& log);

// A test world reading the repository's content, with the log captured and the journal cleared.
class AnimWorld {
public:
    AnimWorld();
    ~AnimWorld();
    engine::testing::World world;
    CaptureLog log;
};

}  // namespace animtest
