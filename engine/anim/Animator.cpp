/*
 * Runs a controller's state machine on one object: it picks transitions from parameters and time,
 * notifies state behaviours, writes the pose and fires clip events. Setters and Play only record
 * what is wanted; Step acts on it. Playback lives in two playheads, the current state and the one
 * being blended in. Callbacks and event receivers may destroy the animator, rebind it or swap its
 * controller, so each rebuild or reset that invalidates a running step raises generation_, and
 * Step stops as soon as StillCurrent fails.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/ClipSampler.h"
#include "engine/anim/detail/AnimationTicker.h"
#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine::anim {

ENGINE_REGISTER_TYPE(AnimatorUpdateMode) {
    r.Name("engine.anim.AnimatorUpdateMode")
        .Value("Normal", AnimatorUpdateMode::Normal)
        .Value("UnscaledTime", AnimatorUpdateMode::UnscaledTime);
}

ENGINE_REGISTER_TYPE(StateMachineBehaviour) {
    r.Name("engine.anim.StateMachineBehaviour");
}

ENGINE_REGISTER_TYPE(Animator) {
    r.Name("engine.anim.Animator").Base<scene::Component>();
    r.Field("controller", &Animator::controller_);
    r.Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable_);
    r.Field("speed", &Animator::speed_).Field("updateMode", &Animator::updateMode_);
}

namespace {

constexpr int kMaxFollowUpUpdates = 8;  // re-entrant Update calls run after the outer one, this many at most

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Sets a behaviour's registered field from its authored text.
bool SetFieldFromText(const ObjectPtr& object, const FieldInfo& field, const std::string& text) {
    const TypeId type = field.type;
    // The argument only selects the type to parse. The whole text must be consumed, so "12px" and
    // an empty text are refused.
    auto number = [&](auto value) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) return false;
        field.SetOn(object, Any(value));
        return true;
    };
    if (type == TypeOf<std::string>()) {
        field.SetOn(object, Any(text));
        return true;
    }
    if (type == TypeOf<bool>()) {
        if (text != "true" && text != "false") return false;
        field.SetOn(object, Any(text == "true"));
        return true;
    }
    if (type == TypeOf<int>()) return number(0);
    if (type == TypeOf<float>()) return number(0.f);
    if (type == TypeOf<double>()) return number(0.0);
    // Text that names no value of the enum leaves the field as it was.
    if (const EnumInfo* e = type.Info().Enum()) {
        std::int64_t value = 0;
        if (!e->TryParse(text, false, value)) return false;
        field.SetOn(object, e->Box(value));
        return true;
    }
    return false;
}

// Answers null when the type is unknown or cannot be created as a behaviour. A field that cannot
// be set is only logged: the behaviour is still returned and its other fields are still applied.
std::shared_ptr<StateMachineBehaviour> MakeBehaviour(const StateBehaviourSpec& spec, const std::string& where) {
    const TypeId type = TypeRegistry::FindByName(spec.type);
    if (!type) {
        Log::Error(where + ": unknown state behaviour type '" + spec.type + "'.");
        return nullptr;
    }
    ObjectPtr made = type.Info().CanCreate() ? TypeRegistry::Create(type) : ObjectPtr();
    auto behaviour = made.As<StateMachineBehaviour>();
    if (!behaviour) {
        Log::Error(where + ": '" + spec.type + "' cannot be created as a state behaviour.");
        return nullptr;
    }
    for (const auto& [name, text] : spec.fields) {
        const FieldInfo* field = type.Info().FindField(name);
        bool ok = false;
        // An exception while setting counts as an ordinary failure, so one bad field does not stop
        // the build.
        try {
            ok = field && !field->isStatic && SetFieldFromText(made, *field, text);
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok) Log::Error(where + ": cannot set field '" + name + "' of " + spec.type + " to '" + text + "'.");
    }
    return behaviour;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // Accepts the bare name as well as the full path that InfoOf builds, so "Show" and "Base
    // Layer.Show" both match a state called Show.
    const int hash = StringToHash(stateName);
    return hash == shortNameHash || hash == fullPathHash;
}

void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
    // Equal pointers alone are not enough: controller_ is also a registered field and may have
    // been filled without a build.
    if (controller == controller_ && builtFor_ == controller_) return;
    controller_ = std::move(controller);
    Build();
}

void Animator::Build() {
    // Cheap when nothing changed, which lets entry points such as Step, Play and the parameter
    // setters call it first.
    if (builtFor_ == controller_) return;
    // Tells a Step that is further up the call stack that its state indices no longer apply.
    ++generation_;
    builtFor_ = controller_;
    params_.clear();
    behaviours_.clear();
    if (!controller_) {
        ResetPlayback();
        return;
    }
    const std::string where = "Animator on '" + Name() + "'";
    for (const auto& state : controller_->states) {
        // One list per state, even when empty, because behaviours_ is indexed by state number. A
        // behaviour that failed to build is left out of its list.
        auto& list = behaviours_.emplace_back();
        for (const auto& spec : state.behaviours)
            if (auto b = MakeBehaviour(spec, where + ", state '" + state.name + "'")) list.push_back(std::move(b));
    }
    ResetPlayback();
}

// Returns parameters to their defaults and forgets both playheads and a waiting Play. No exit
// callbacks run; with entered_ cleared, the next Step enters the default state unless a Play comes
// first.
void Animator::ResetPlayback() {
    params_.clear();
    if (controller_)
        for (const auto& p : controller_->parameters)
            params_.push_back({StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    current_ = Playhead();
    next_ = Playhead();
    entered_ = false;
    transitionElapsed_ = transitionDuration_ = 0.f;
    pendingPlay_ = -1;
}

void Animator::Rebind() {
    // Build does nothing when the controller is unchanged, so the reset below is done explicitly.
    // The behaviour objects are then kept, along with whatever their fields hold.
    Build();
    ++generation_;
    ResetPlayback();
}

std::vector<std::shared_ptr<StateMachineBehaviour>> Animator::AllBehaviours() {
    // Builds on demand, so the behaviours can be reached before the first Update. They come in the
    // order of the controller's states.
    Build();
    std::vector<std::shared_ptr<StateMachineBehaviour>> all;
    for (const auto& list : behaviours_) all.insert(all.end(), list.begin(), list.end());
    return all;
}

void Animator::OnEnable() {
    Systems::Get<detail::AnimationTicker>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* ticker = Systems::TryGet<detail::AnimationTicker>()) ticker->Remove(*this);
    // With the flag set, parameters and playheads survive and playback resumes where it stopped on
    // the next enable.
    if (!keepAnimatorStateOnDisable_) {
        ++generation_;
        ResetPlayback();
    }
}

// ---- parameters ----

const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
    // The function answers a reference, so the empty case needs a list that outlives the call.
    static const std::vector<AnimatorControllerParameter> none;
    return controller_ ? controller_->parameters : none;
}

// Neither builds nor warns: the getters and conditions read params_ as last built and treat a null
// as false or 0.
const Animator::Param* Animator::FindParam(int id) const {
    for (const auto& p : params_)
        if (p.hash == id) return &p;
    return nullptr;
}

Animator::Param* Animator::FindParam(int id, AnimatorControllerParameterType type, const char* what) {
    // Building first matters for the setters: a value set before the first Update would otherwise
    // have no parameter to go to, or be wiped by the later build.
    Build();
    Param* p = const_cast<Param*>(std::as_const(*this).FindParam(id));
    if (!p) {
        std::string name = std::to_string(id);
        // Only the hash is known here; the controller's definitions may give the warning a
        // readable name.
        for (const auto& def : Parameters())
            if (StringToHash(def.name) == id) name = def.name;
        Log::Warning("Animator on '" + Name() + "': parameter '" + name + "' does not exist (" + what + ").");
        return nullptr;
    }
    if (p->type != type) {
        Log::Warning("Animator on '" + Name() + "': " + what + " on a " + TypeName(p->type) + " parameter.");
        return nullptr;
    }
    return p;
}

void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Trigger, "ResetTrigger")) p->b = false;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Bool, "SetBool")) p->b = value;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorControllerParameterType::Bool && p->b;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Int, "SetInteger")) p->i = value;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorControllerParameterType::Int ? p->i : 0;
}
void Animator::SetFloat(int id, float value) {
    if (Param* p = FindParam(id, AnimatorControllerParameterType::Float, "SetFloat")) p->f = value;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParam(id);
    return p && p->type == AnimatorControllerParameterType::Float ? p->f : 0.f;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(StringToHash(name));
    return p && p->type == AnimatorControllerParameterType::Trigger && p->b;
}

// ---- states ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Checked here only so that the warning can show the name. Without a controller the overload
    // below does the warning.
    if (controller_ && controller_->FindState(stateName) < 0) {
        Log::Warning("Animator on '" + Name() + "': Play could not find the state '" + std::string(stateName) + "'.");
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int /*layer*/, float normalizedTime) {
    Build();
    if (!controller_) {
        Log::Warning("Animator on '" + Name() + "' has no controller to play.");
        return;
    }
    const int state = controller_->FindStateByHash(stateNameHash);
    if (state < 0) {
        Log::Warning("Animator on '" + Name() + "': Play could not find the state " + std::to_string(stateNameHash) +
                     ".");
        return;
    }
    // Only a request: Step carries it out, and a second Play before then replaces the first. The
    // state information therefore still describes the old state until the next Step.
    pendingPlay_ = state;
    pendingPlayTime_ = normalizedTime;
}

bool Animator::HasState(int /*layer*/, int stateNameHash) const {
    return controller_ && controller_->FindStateByHash(stateNameHash) >= 0;
}

float Animator::StateLength(int state) const {
    const auto& clip = controller_->states[state].clip;
    const float length = clip ? clip->Length() : 0.f;
    // A state without a clip, or with an empty one, counts as one second long. The result is
    // always positive, so it can be divided by.
    return length > 0.f ? length : 1.f;
}

float Animator::StateSpeed(int state) const {
    const float s = controller_->states[state].speed;
    // A speed that is not finite freezes the state instead of spoiling its time.
    return std::isfinite(s) ? s : 0.f;
}

AnimatorStateInfo Animator::InfoOf(const Playhead& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0 || p.state >= static_cast<int>(controller_->states.size())) return info;
    const AnimatorState& s = controller_->states[p.state];
    info.name = s.name;
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash("Base Layer." + s.name);
    info.length = StateLength(p.state);
    // Not wrapped: a looping 2 second clip at time 5 reports 2.5, two full cycles and a half.
    info.normalizedTime = p.time / info.length;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->IsLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
    if (!controller_) return {};
    // Not started yet (or the controller was just assigned): the state it is about to enter.
    if (builtFor_ != controller_ || current_.state < 0) {
        Playhead initial;
        initial.state = controller_->DefaultStateIndex();
        return InfoOf(initial);
    }
    return InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int /*layer*/) const {
    // Before a rebuild next_ still indexes the previous controller's states, so it is not used.
    return builtFor_ == controller_ ? InfoOf(next_) : AnimatorStateInfo();
}

// ---- transitions ----

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const Param* p = FindParam(StringToHash(c.parameter));
    // An unknown parameter fails every mode, including IfNot and NotEqual.
    if (!p) return false;
    using T = AnimatorControllerParameterType;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return (p->type == T::Bool || p->type == T::Trigger) && p->b;
        case AnimatorConditionMode::IfNot:
            return (p->type == T::Bool || p->type == T::Trigger) && !p->b;
        case AnimatorConditionMode::Greater:
            // An Int is compared as a float, so 2 is greater than a threshold of 1.5.
            return p->type == T::Float ? p->f > c.threshold : p->type == T::Int && p->i > c.threshold;
        case AnimatorConditionMode::Less:
            return p->type == T::Float ? p->f < c.threshold : p->type == T::Int && p->i < c.threshold;
        case AnimatorConditionMode::Equals:
            // The threshold loses its fraction here: 2.9 compares as 2.
            return p->type == T::Int && p->i == static_cast<int>(c.threshold);
        case AnimatorConditionMode::NotEqual:
            return p->type == T::Int && p->i != static_cast<int>(c.threshold);
    }
    return false;
}

bool Animator::CanTake(const AnimatorStateTransition& t, bool fromAnyState) const {
    const int destination = controller_->FindState(t.destination);
    if (destination < 0) return false;
    if (fromAnyState && !t.canTransitionToSelf && destination == current_.state) return false;
    // With neither a condition nor an exit time nothing would ever hold this transition back, so
    // it is not taken at all.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    // Exit time is measured on the current state and is ignored for transitions from any state.
    if (t.hasExitTime && !fromAnyState) {
        const float length = StateLength(current_.state);
        const float before = current_.previous / length, now = current_.time / length;
        const bool loops =
            controller_->states[current_.state].clip && controller_->states[current_.state].clip->IsLooping();
        // Without looping, or with an exit time of 1 or more, the exit stays open once passed, so
        // conditions may come true later.
        bool reached = now >= t.exitTime;
        if (loops && t.exitTime < 1.f) {
            // A looping state offers the exit once per cycle, at that fraction of it.
            const float crossing = std::floor(now - t.exitTime) + t.exitTime;
            // With exit time 0.75, a step from 0.7 to 0.8 finds the crossing 0.75 beyond 0.7 and
            // may leave; the next step, from 0.8 to 0.9, finds 0.75 again and may not. The next
            // chance comes at 1.75. A state just entered exactly on the crossing also counts, as
            // with exit time 0 at time 0.
            reached = crossing >= 0.f && (crossing > before || (current_.justEntered && crossing >= before));
        }
        if (!reached) return false;
    }
    return std::all_of(t.conditions.begin(), t.conditions.end(),
                       [this](const AnimatorCondition& c) { return ConditionHolds(c); });
}

const AnimatorStateTransition* Animator::ChooseTransition() const {
    // The first match wins, so list order is priority and transitions from any state come before
    // the state's own.
    for (const auto& t : controller_->anyStateTransitions)
        if (CanTake(t, true)) return &t;
    for (const auto& t : controller_->states[current_.state].transitions)
        if (CanTake(t, false)) return &t;
    return nullptr;
}

void Animator::BeginTransition(const AnimatorStateTransition& t) {
    // Triggers are used up only by the transition that is taken; one that was merely tested leaves
    // them set for later steps.
    for (const auto& c : t.conditions)
        if (Param* p = const_cast<Param*>(FindParam(StringToHash(c.parameter))))
            if (p->type == AnimatorControllerParameterType::Trigger) p->b = false;
    next_.state = controller_->FindState(t.destination);
    // The offset is a fraction of the destination's length: 0.25 of a 2 second state starts at
    // 0.5. Setting previous to the same time keeps the skipped part from counting as played.
    next_.time = next_.previous = t.offset * StateLength(next_.state);
    next_.justEntered = true;
    transitionElapsed_ = 0.f;
    // A duration that is not fixed is a fraction of the state being left: 0.25 of 2 seconds blends
    // for 0.5. A result of 0 makes the transition finish within the same Step.
    const float duration = t.hasFixedDuration ? t.duration : t.duration * StateLength(current_.state);
    transitionDuration_ = std::isfinite(duration) && duration > 0.f ? duration : 0.f;
}

// ---- update ----

bool Animator::StillCurrent(const Ref<Animator>& self, uint64_t generation) const {
    // The handle is tested first, since the members may not be read once the animator is
    // destroyed.
    return self.Get() != nullptr && generation_ == generation && builtFor_ == controller_;
}

// Answers false when a callback destroyed, rebuilt or reset the animator; the caller must then
// return without touching members. A state without behaviours answers true.
bool Animator::Notify(const Playhead& p, Callback which) {
    if (p.state < 0 || p.state >= static_cast<int>(behaviours_.size()) || behaviours_[p.state].empty()) return true;
    const Ref<Animator> self(this);
    const uint64_t generation = generation_;
    const auto list = behaviours_[p.state];  // a callback may swap the controller
    // Taken once, so all behaviours of the state see the same values.
    const AnimatorStateInfo info = InfoOf(p);
    for (const auto& b : list) {
        if (which == Callback::Enter)
            b->OnStateEnter(*this, info, 0);
        else if (which == Callback::Update)
            b->OnStateUpdate(*this, info, 0);
        else
            b->OnStateExit(*this, info, 0);
        if (!StillCurrent(self, generation)) return false;
    }
    return true;
}

// Sends the events between the playhead's previous and present time, under the same contract as
// Notify: on false the caller must stop.
bool Animator::FireEvents(const Playhead& p) {
    if (p.state < 0) return true;
    const auto clip = controller_->states[p.state].clip;  // kept alive while receivers run
    if (!clip || clip->events.empty()) return true;
    const Ref<Animator> self(this);
    const uint64_t generation = generation_;
    for (const AnimationEvent* e : ClipSampler::EventsBetween(*clip, p.previous, p.time, p.justEntered)) {
        AnimationEvents::Send(GetSceneObject(), *e);
        if (!StillCurrent(self, generation)) return false;
    }
    return true;
}

void Animator::Update(float deltaTime) {
    if (!controller_ || !IsActiveAndEnabled()) return;
    // A callback that calls Update during a Step would advance half-changed playheads. The call is
    // noted instead and its delta time is dropped.
    if (updating_) {
        updateAgain_ = true;
        return;
    }
    const Ref<Animator> self(this);
    updating_ = true;
    Step(deltaTime);
    // Follow-up steps take no time; they let a Play or a parameter set in a callback take effect
    // before the outer Update returns. The handle is tested before updateAgain_ because Step may
    // have destroyed the animator.
    for (int i = 0; i < kMaxFollowUpUpdates && self && updateAgain_; ++i) {
        updateAgain_ = false;
        Step(0.f);
    }
    // Requests still waiting after the last follow-up are dropped, so callbacks that keep asking
    // cannot loop forever.
    if (self) updating_ = updateAgain_ = false;
}

void Animator::Step(float deltaTime) {
    Build();
    if (!controller_ || controller_->states.empty()) return;
    const Ref<Animator> self(this);
    const uint64_t generation = generation_;
    const float dt = std::isfinite(deltaTime * speed_) ? deltaTime * speed_ : 0.f;
    // The mark lasts for the one step in which a state is entered.
    current_.justEntered = next_.justEntered = false;

    if (pendingPlay_ >= 0) {
        const int target = pendingPlay_;
        const float at = pendingPlayTime_;
        // Cleared before the callbacks run, so that a Play made by one of them is kept for the
        // next Step.
        pendingPlay_ = -1;
        const Playhead left = current_;
        const Playhead leftNext = next_;
        const bool wasEntered = entered_;
        // Playing the state that already runs, without a finite start time and with no blend under
        // way, changes nothing. A finite time restarts it there: 0.5 in a 2 second state starts at
        // 1 second.
        if (!(entered_ && current_.state == target && next_.state < 0 && !std::isfinite(at))) {
            current_ = Playhead();
            current_.state = target;
            current_.time = current_.previous = (std::isfinite(at) ? at : 0.f) * StateLength(target);
            current_.justEntered = true;
            next_ = Playhead();
            entered_ = true;
            // The new state is entered before the old ones report their exit, so callbacks already
            // see it as current. A half-blended destination exits before the state it was
            // replacing.
            if (!Notify(current_, Callback::Enter)) return;
            if (wasEntered) {
                if (leftNext.state >= 0 && !Notify(leftNext, Callback::Exit)) return;
                if (!Notify(left, Callback::Exit)) return;
            }
        }
    }
    // A Play carried out above has set entered_, so the default state is skipped in that case.
    if (!entered_) {
        current_ = Playhead();
        current_.state = controller_->DefaultStateIndex();
        current_.justEntered = true;
        entered_ = true;
        if (!Notify(current_, Callback::Enter)) return;
    }

    // The span from previous to time is what the exit test and the events work on, so both are
    // moved together before either is used.
    current_.previous = current_.time;
    current_.time += dt * StateSpeed(current_.state);
    // Transitions are looked for only while none is running, so a blend runs to its end unless a
    // Play or a reset cuts it off. The absolute value lets a negative speed finish it too.
    if (next_.state >= 0) {
        next_.previous = next_.time;
        next_.time += dt * StateSpeed(next_.state);
        transitionElapsed_ += std::fabs(dt);
    } else if (const AnimatorStateTransition* t = ChooseTransition()) {
        BeginTransition(*t);
        if (!Notify(next_, Callback::Enter)) return;
    }
    // A state left during this step still gets its pose at the time it reached; the new state's
    // keys override it.
    std::shared_ptr<AnimationClip> leftClip;
    float leftTime = 0.f;
    // With steps of 0.25 a blend of 0.5 begins in one step, reaches weight 0.5 in the next and is
    // completed here in the third.
    if (next_.state >= 0 && transitionElapsed_ >= transitionDuration_) {
        const Playhead left = current_;
        leftClip = controller_->states[left.state].clip;
        leftTime = left.time;
        // Promoted before the callbacks below, so receivers that ask for the state get the new
        // one.
        current_ = next_;
        next_ = Playhead();
        // The state being left still plays this step: its events come before it reports its end.
        if (!FireEvents(left)) return;
        if (!Notify(left, Callback::Exit)) return;
    }

    if (!Notify(current_, Callback::Update)) return;
    if (next_.state >= 0 && !Notify(next_, Callback::Update)) return;

    const AnimationClip* currentClip = controller_->states[current_.state].clip.get();
    if (next_.state >= 0) {
        // The share of the incoming state: 0.1 seconds into a blend of 0.4 gives 0.25. It stays
        // below 1, as a finished blend was promoted above.
        const float weight = transitionDuration_ > 0.f ? transitionElapsed_ / transitionDuration_ : 1.f;
        ClipSampler::Blend(GetSceneObject(), currentClip, current_.time, controller_->states[next_.state].clip.get(),
                           next_.time, weight);
    } else if (leftClip) {
        ClipSampler::Blend(GetSceneObject(), leftClip.get(), leftTime, currentClip, current_.time, 1.f);
    } else if (currentClip) {
        ClipSampler::Sample(GetSceneObject(), *currentClip, current_.time);
    }
    // Writing the pose reaches other components and the active flag, so the animator is checked
    // again before its members are used.
    if (!StillCurrent(self, generation)) return;

    // Events follow the pose, so receivers find the object as it looks at this time.
    if (!FireEvents(current_)) return;
    if (next_.state >= 0) FireEvents(next_);
}

}  // namespace engine::anim
