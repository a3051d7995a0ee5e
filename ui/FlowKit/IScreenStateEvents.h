#pragma once
// The show/hide notifier a flow state gives the screen it shows: the screen calls Show() when its show
// starts and Hide() when its hide starts; the state closes itself on OnHide.
#include <functional>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::FlowKit {

class IScreenStateEvents {
public:
    using Handler = engine::Delegate<void()>;
    virtual ~IScreenStateEvents() = default;

    virtual Handler AddOnShow(const engine::Owner& owner, Handler handler) = 0;
    virtual bool RemoveOnShow(const Handler& handler) = 0;
    virtual Handler AddOnHide(const engine::Owner& owner, Handler handler) = 0;
    virtual bool RemoveOnHide(const Handler& handler) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IScreenStateEvents) {
    r.Name("Modules.UiKit.FlowKit.IScreenStateEvents").AsInterface();
}

}  // namespace Modules::UiKit::FlowKit
