#pragma once
// The notifier a flow state makes at every entry: two parameterless event lists, raised by Show() and
// Hide() (nothing happens without a handler).
#include "ui/FlowKit/IScreenStateEvents.h"

namespace Modules::UiKit::FlowKit {

class ScreenStateEvents : public IScreenStateEvents {
public:
    Handler AddOnShow(const engine::Owner& owner, Handler handler) override { return onShow.Add(owner, handler); }
    bool RemoveOnShow(const Handler& handler) override { return onShow.Remove(handler); }
    Handler AddOnHide(const engine::Owner& owner, Handler handler) override { return onHide.Add(owner, handler); }
    bool RemoveOnHide(const Handler& handler) override { return onHide.Remove(handler); }
    void Show() override { onShow.Raise(); }
    void Hide() override { onHide.Raise(); }

private:
    engine::Event<> onShow;
    engine::Event<> onHide;
};

ENGINE_DECLARE_TYPE(ScreenStateEvents);

}  // namespace Modules::UiKit::FlowKit
