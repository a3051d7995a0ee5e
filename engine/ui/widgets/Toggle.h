#pragma once
// Toggle and ToggleGroup. A toggle flips isOn when clicked and shows it by enabling its checkmark
// graphic; in a group, turning one on turns the others off, and without allowSwitchOff the group
// keeps one on (a click on the one that is on leaves it on).
#include <vector>

#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public scene::Cloneable<Toggle, Selectable>, public IPointerClickHandler {
public:
    UiEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* group);
    Graphic* Checkmark() const { return graphic_.Get(); }
    void SetCheckmark(Graphic* graphic) {
        graphic_ = Ref<Graphic>(graphic);
        PlayEffect();
    }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(scene::Remapper& remapper) override;

private:
    ENGINE_TYPE_FRIEND(Toggle);
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void PlayEffect();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

class ToggleGroup : public scene::Cloneable<ToggleGroup> {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other registered toggle off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff: turns the first toggle on when none is, and keeps only one on.
    void EnsureValidState();

    void OnEnable() override { EnsureValidState(); }

private:
    ENGINE_TYPE_FRIEND(ToggleGroup);
    std::vector<Toggle*> Live() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

ENGINE_DECLARE_TYPE(Toggle);
ENGINE_DECLARE_TYPE(ToggleGroup);

}  // namespace engine::ui
