/*
 * Flips an on/off state on click and keeps the toggles of a group exclusive. A change enters
 * through Toggle::Set, which may refuse it, then stores it, updates the checkmark and lets the
 * group turn the others off before raising its own event. The group writes the other toggles'
 * state directly, without going back through Set. Toggles join the group when enabled and leave
 * when disabled, so the group's list holds those taking part, in order of joining.
 */
#include "engine/ui/widgets/Toggle.h"

#include <algorithm>

#include "engine/scene/Remapper.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(Toggle) {
    r.Name("engine.ui.Toggle").Base<Selectable>();
    r.Field("isOn", &Toggle::isOn_).Field("group", &Toggle::group_).Field("graphic", &Toggle::graphic_);
}

ENGINE_REGISTER_TYPE(ToggleGroup) {
    r.Name("engine.ui.ToggleGroup").Base<scene::Component>();
    r.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
}

ToggleGroup* Toggle::Group() const {
    return group_.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get(); old && old != group) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    // An inactive toggle only remembers its group; OnEnable does the registering later.
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    ToggleGroup* group = group_.Get();
    // A group that must keep one on refuses to turn off its only toggle that is on.
    if (!value && group && group->IsActiveAndEnabled() && IsActiveAndEnabled() && !group->AllowSwitchOff()) {
        // With A on and B off, turning A off finds no other toggle on and returns with nothing
        // changed and no event raised.
        bool otherOn = false;
        for (Toggle* t : group->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    // Stored before the group is told, so the other toggles' listeners already see this one as on;
    // they run before this toggle's own listeners.
    isOn_ = value;
    PlayEffect();
    if (isOn_ && group && group->IsActiveAndEnabled() && IsActiveAndEnabled())
        group->NotifyToggleOn(*this, sendCallback);
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the checkmark in line with the stored state, which may never have passed through Set.
    PlayEffect();
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // Silent, so enabling a screen raises no change events from here. If several toggles start
        // on in an active group, the one enabled last stays on.
        if (isOn_ && g->IsActiveAndEnabled()) g->NotifyToggleOn(*this, false);
    }
}

void Toggle::OnDisable() {
    // isOn_ is kept, so a toggle that was on claims its place in the group again when enabled.
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::RemapReferences(scene::Remapper& remapper) {
    Selectable::RemapReferences(remapper);
    remapper.Remap(group_);
    remapper.Remap(graphic_);
}

// Resolves the references and drops those that yield null, keeping the order of registration.
std::vector<Toggle*> ToggleGroup::Live() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.Get()) out.push_back(t);
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    // SetGroup and OnEnable can both register the same toggle; a second entry would make it appear
    // twice in the lists built from this one.
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(&toggle)) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; });
}

// Bypasses Set, so the rule that keeps one toggle on is not consulted. Toggles that are already
// off are skipped and raise no event.
void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* t : Live()) {
        if (t == &toggle || !t->isOn_) continue;
        t->isOn_ = false;
        t->PlayEffect();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Live())
        if (t->isOn_) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

// Turns off even the last toggle, whatever allowSwitchOff_ says, because it does not go through
// Set.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (Toggle* t : Live()) {
        if (!t->isOn_) continue;
        t->isOn_ = false;
        t->PlayEffect();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

// With A off and B and C on, B is the first one on, so it stays and C is turned off. With none on,
// the toggle registered first is turned on and notifies.
void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_) return;
    const auto live = Live();
    if (live.empty()) return;
    if (Toggle* first = GetFirstActiveToggle()) {
        NotifyToggleOn(*first);
        return;
    }
    live.front()->SetIsOn(true);
}

}  // namespace engine::ui
