/*
 * Puts the test types into the type registry under "Tests.Anim" names and builds the small clips,
 * events and curves the tests feed to animators. Controller assets create a Recorder from its
 * registered name and field texts, and clip events find a receiver's method by the name given
 * here. The callbacks append to one process-wide journal, which AnimWorld empties when it is built
 * and when it is destroyed, so a test builds an AnimWorld before it reads the journal.
 */
#include "AnimTestTypes.h"

#include "engine/content/ContentPaths.h"

namespace animtest {

ENGINE_REGISTER_TYPE(Recorder) {
    r.Name("Tests.Anim.Recorder").Base<StateMachineBehaviour>();
    r.Field("label", &Recorder::label).Field("weight", &Recorder::weight);
}

ENGINE_REGISTER_TYPE(Receiver) {
    r.Name("Tests.Anim.Receiver").Base<scene::Component>();
    // The text has to equal the functionName of a clip event; an event whose name no component on
    // the object registers is logged as an error.
    r.Method("Animator_OnShow_Internal", &Receiver::Animator_OnShow_Internal);
    r.Method("Animator_OnHide_Internal", &Receiver::Animator_OnHide_Internal);
    r.Method("TakeString", &Receiver::TakeString).Method("TakeInt", &Receiver::TakeInt);
    r.Method("TakeFloat", &Receiver::TakeFloat).Method("TakeEvent", &Receiver::TakeEvent);
}

ENGINE_REGISTER_TYPE(OtherReceiver) {
    r.Name("Tests.Anim.OtherReceiver").Base<scene::Component>();
    r.Method("Animator_OnShow_Internal", &OtherReceiver::Animator_OnShow_Internal);
}

ENGINE_REGISTER_TYPE(Thrower) {
    r.Name("Tests.Anim.Thrower").Base<scene::Component>();
    r.Method("Animator_OnShow_Internal", &Thrower::Animator_OnShow_Internal);
}

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

AnimationCurve Line(float t0, float v0, float t1, float v1) {
    return AnimationCurve::Linear(t0, v0, t1, v1);
}

std::shared_ptr<AnimationClip> MakeClip(std::string name, float length, AnimationWrapMode wrap) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->wrapMode = wrap;
    return clip;
}

AnimationEvent Event(float time, std::string functionName, std::string text, int number, float fraction) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(text);
    e.intParameter = number;
    e.floatParameter = fraction;
    return e;
}

std::string LogText(CaptureLog& log) {
    std::string out;
    for (const auto& e : log->Entries()) out += std::string(ToString(e.level)) + ": " + e.message + "\n";
    return out;
}

AnimWorld::AnimWorld() {
    content::ContentPaths::SetRoot(std::string(GAME_SOURCE_DIR) + "/content");
    Journal().clear();
}

AnimWorld::~AnimWorld() {
    Journal().clear();
}

}  // namespace animtest
