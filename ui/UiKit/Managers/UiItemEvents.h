#pragma once
// What the managers dispatch through the event dispatcher when they start to show or hide a screen or
// popup: the item's id key, its show reason and, for a hide, the result. One class per key, so the
// screen and popup events are four distinct messages.
#include <string>

#include "foundation/Ioc/Events/IEvent.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Ids/UiScreenType.h"

namespace Modules::UiKit {

class UiBaseItemEvent : public Trellon::Ioc::IEvent {
public:
    explicit UiBaseItemEvent(std::string showReason) : ShowReason(std::move(showReason)) {}
    std::string ShowReason;
};

template <class TKey>
class UiBaseItemShowStarted : public UiBaseItemEvent {
public:
    UiBaseItemShowStarted(TKey definition, std::string showReason)
        : UiBaseItemEvent(std::move(showReason)), Definition(std::move(definition)) {}
    TKey Definition;
};

template <class TKey>
class UiBaseItemHideStarted : public UiBaseItemEvent {
public:
    UiBaseItemHideStarted(TKey definition, std::string showReason, std::string result)
        : UiBaseItemEvent(std::move(showReason)), Definition(std::move(definition)), Result(std::move(result)) {}
    TKey Definition;
    std::string Result;
};

using ScreenShowStarted = UiBaseItemShowStarted<UiScreenType::ScreenDefinition>;
using ScreenHideStarted = UiBaseItemHideStarted<UiScreenType::ScreenDefinition>;
using PopupShowStarted = UiBaseItemShowStarted<UiPopupType::PopupDefinition>;
using PopupHideStarted = UiBaseItemHideStarted<UiPopupType::PopupDefinition>;

ENGINE_REGISTER_TYPE_INLINE(UiBaseItemEvent) {
    r.Name("Modules.UiKit.UiBaseItemEvent").Interface<Trellon::Ioc::IEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(ScreenShowStarted) {
    r.Name("Modules.UiKit.UiBaseItemShowStarted[ScreenDefinition]").Base<UiBaseItemEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(ScreenHideStarted) {
    r.Name("Modules.UiKit.UiBaseItemHideStarted[ScreenDefinition]").Base<UiBaseItemEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(PopupShowStarted) {
    r.Name("Modules.UiKit.UiBaseItemShowStarted[PopupDefinition]").Base<UiBaseItemEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(PopupHideStarted) {
    r.Name("Modules.UiKit.UiBaseItemHideStarted[PopupDefinition]").Base<UiBaseItemEvent>();
}

}  // namespace Modules::UiKit
