/*
 * Makes the controller asset loadable by field name and answers lookups on it. The registrations
 * tie the names written in content to the C++ members. States, transitions and parameters refer to
 * each other by plain names, and OnAfterLoad checks those names once the fields are filled; it
 * only logs and changes nothing. Lookups go by name or by the hash from StringToHash and read the
 * public vectors afresh each time, so nothing has to be rebuilt when those change.
 */
#include "engine/anim/RuntimeAnimatorController.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/base/Log.h"

namespace engine::anim {

// Content spells these strings, as in "type": "Trigger", so renaming one here breaks the assets
// that use it.
ENGINE_REGISTER_TYPE(AnimatorControllerParameterType) {
    r.Name("engine.anim.AnimatorControllerParameterType")
        .Value("Float", AnimatorControllerParameterType::Float)
        .Value("Int", AnimatorControllerParameterType::Int)
        .Value("Bool", AnimatorControllerParameterType::Bool)
        .Value("Trigger", AnimatorControllerParameterType::Trigger);
}

ENGINE_REGISTER_TYPE(AnimatorControllerParameter) {
    r.Name("engine.anim.AnimatorControllerParameter");
    r.Field("name", &AnimatorControllerParameter::name).Field("type", &AnimatorControllerParameter::type);
    r.Field("defaultFloat", &AnimatorControllerParameter::defaultFloat);
    r.Field("defaultInt", &AnimatorControllerParameter::defaultInt);
    r.Field("defaultBool", &AnimatorControllerParameter::defaultBool);
}

ENGINE_REGISTER_TYPE(AnimatorConditionMode) {
    r.Name("engine.anim.AnimatorConditionMode")
        .Value("If", AnimatorConditionMode::If)
        .Value("IfNot", AnimatorConditionMode::IfNot)
        .Value("Greater", AnimatorConditionMode::Greater)
        .Value("Less", AnimatorConditionMode::Less)
        .Value("Equals", AnimatorConditionMode::Equals)
        .Value("NotEqual", AnimatorConditionMode::NotEqual);
}

ENGINE_REGISTER_TYPE(AnimatorCondition) {
    r.Name("engine.anim.AnimatorCondition");
    r.Field("mode", &AnimatorCondition::mode).Field("parameter", &AnimatorCondition::parameter);
    r.Field("threshold", &AnimatorCondition::threshold);
}

ENGINE_REGISTER_TYPE(AnimatorStateTransition) {
    using T = AnimatorStateTransition;
    r.Name("engine.anim.AnimatorStateTransition");
    r.Field("destination", &T::destination).Field("conditions", &T::conditions);
    r.Field("hasExitTime", &T::hasExitTime).Field("exitTime", &T::exitTime).Field("duration", &T::duration);
    r.Field("hasFixedDuration", &T::hasFixedDuration).Field("offset", &T::offset);
    r.Field("canTransitionToSelf", &T::canTransitionToSelf);
}

ENGINE_REGISTER_TYPE(StateBehaviourSpec) {
    r.Name("engine.anim.StateBehaviourSpec").Field("type", &StateBehaviourSpec::type);
    r.Field("fields", &StateBehaviourSpec::fields);
}

ENGINE_REGISTER_TYPE(AnimatorState) {
    r.Name("engine.anim.AnimatorState");
    r.Field("name", &AnimatorState::name).Field("clip", &AnimatorState::clip).Field("speed", &AnimatorState::speed);
    r.Field("transitions", &AnimatorState::transitions).Field("behaviours", &AnimatorState::behaviours);
}

ENGINE_REGISTER_TYPE(RuntimeAnimatorController) {
    using T = RuntimeAnimatorController;
    r.Name("engine.anim.RuntimeAnimatorController");
    r.Field("name", &T::name).Field("parameters", &T::parameters).Field("states", &T::states);
    r.Field("anyStateTransitions", &T::anyStateTransitions).Field("defaultState", &T::defaultState);
    // Must run after parameters and states are in place, since it looks names up in both.
    r.Method("OnAfterLoad", &T::OnAfterLoad);
}

// Table-driven CRC-32, one byte at a time. The result is reinterpreted as signed, so ids can be
// negative: "123456789" gives 0xCBF43926, which is -873187034. An empty name gives 0, because the
// start value and the final XOR cancel.
int StringToHash(std::string_view name) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Eight steps reduce one byte value. For i = 128, seven plain shifts bring the bit
            // down to 1 and the eighth step yields 0xEDB88320 itself.
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : name) crc = table[(crc ^ ch) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

int RuntimeAnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Hashes the state names on every call and takes the first match, so of two names with the same
// hash the earlier state wins. It compares bare names, so the hash of a "Base Layer." path is the
// wrong input.
int RuntimeAnimatorController::FindStateByHash(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (StringToHash(states[i].name) == hash) return static_cast<int>(i);
    return -1;
}

// With states Hidden and Show, "Show" gives 1, while an unknown "Gone" gives 0, the fallback that
// OnAfterLoad logs. -1 comes back only when there are no states, so test for it before indexing.
int RuntimeAnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    const int found = FindState(defaultState);
    return found >= 0 ? found : 0;
}

std::vector<std::shared_ptr<AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // Clips are compared by pointer, so two separate clips with equal content are both listed.
    // States without a clip are skipped.
    for (const auto& s : states)
        if (s.clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) clips.push_back(s.clip);
    return clips;
}

void RuntimeAnimatorController::OnAfterLoad() {
    const std::string who = "Animator controller '" + name + "': ";
    if (!defaultState.empty() && FindState(defaultState) < 0)
        Log::Error(who + "no default state '" + defaultState + "'; the first state is used.");
    // The checks are independent, so one transition can log several messages. The caller passes
    // from ready for the text: a state name already in quotes, or the words any state.
    auto check = [&](const AnimatorStateTransition& t, const std::string& from) {
        if (FindState(t.destination) < 0)
            Log::Error(who + "the transition from " + from + " leads to no state '" + t.destination + "'.");
        if (t.conditions.empty() && !t.hasExitTime)
            Log::Warning(who + "the transition from " + from + " to '" + t.destination +
                         "' has neither conditions nor an exit time and is never taken.");
        for (const auto& c : t.conditions) {
            const bool known = std::any_of(parameters.begin(), parameters.end(),
                                           [&](const AnimatorControllerParameter& p) { return p.name == c.parameter; });
            if (!known) Log::Error(who + "the transition from " + from + " tests no parameter '" + c.parameter + "'.");
        }
    };
    for (const auto& s : states)
        for (const auto& t : s.transitions) check(t, "'" + s.name + "'");
    for (const auto& t : anyStateTransitions) check(t, "any state");
}

}  // namespace engine::anim
