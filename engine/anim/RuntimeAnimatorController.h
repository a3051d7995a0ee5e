#pragma once
// RuntimeAnimatorController: the data asset an Animator runs. One layer of states (each with a clip,
// a speed, its transitions and its state behaviours), transitions from any state, parameters
// (trigger, bool, int, float) and the default state.
//   { "type": "engine.anim.RuntimeAnimatorController", "fields": {
//     "parameters": [ { "name": "show", "type": "Trigger" } ], "defaultState": "Hidden",
//     "states": [ { "name": "Hidden", "clip": { "asset": "Anim/Clip_Hidden" },
//                   "transitions": [ { "destination": "Show", "conditions": [ { "mode": "If", "parameter": "show" } ] }
//                   ] },
//                 { "name": "Show", "behaviours": [ { "type": "Game.ShowBehaviour", "fields": { "label": "a" } } ] } ]
//                 } }
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::anim {

// The id of a parameter or state name (CRC-32 of its UTF-8 bytes, as a signed 32-bit number).
int StringToHash(std::string_view name);

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
ENGINE_DECLARE_TYPE(AnimatorControllerParameterType);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};
ENGINE_DECLARE_TYPE(AnimatorControllerParameter);

// If / IfNot test a bool or a trigger; Greater, Less test a float or an int; Equals, NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
ENGINE_DECLARE_TYPE(AnimatorConditionMode);

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.f;
};
ENGINE_DECLARE_TYPE(AnimatorCondition);

// Taken when every condition holds (and, with an exit time, once the source state's normalized time
// reaches exitTime). duration is in seconds, or in source-state lengths without hasFixedDuration;
// offset is the destination's normalized start time.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.f;
    bool hasFixedDuration = true;
    float offset = 0.f;
    // Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = true;
};
ENGINE_DECLARE_TYPE(AnimatorStateTransition);

// A state behaviour as authored: its registered type name and field values written as text.
struct StateBehaviourSpec {
    std::string type;
    std::map<std::string, std::string> fields;
};
ENGINE_DECLARE_TYPE(StateBehaviourSpec);

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;
    std::vector<AnimatorStateTransition> transitions;
    std::vector<StateBehaviourSpec> behaviours;
};
ENGINE_DECLARE_TYPE(AnimatorState);

class RuntimeAnimatorController {
public:
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    // Empty: the first state.
    std::string defaultState;

    // -1 when there is no such state.
    int FindState(std::string_view stateName) const;
    int FindStateByHash(int hash) const;
    int DefaultStateIndex() const;
    // Every clip the states use, once each, in state order.
    std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const;

    // Reports unreachable destinations, unknown parameters and transitions that could never be taken.
    void OnAfterLoad();
};
ENGINE_DECLARE_TYPE(RuntimeAnimatorController);

}  // namespace engine::anim
