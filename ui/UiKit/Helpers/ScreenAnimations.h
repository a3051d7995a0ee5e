#pragma once
// The kit's animator-driven show and hide: fires the show or hide trigger (taken at once) and calls
// back when the clip's animation event reports the end. Showing while showing, or hiding while
// hiding, is an invalid operation; a show may interrupt a hide and the reverse. The behaviour is the
// older screens' component's, which this one extends with callbacks typed for the kit.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "services/Legacy/ScreenAnimationsOld.h"

namespace Modules::UiKit {

class ScreenAnimations
    : public engine::content::SerializedComponent<ScreenAnimations, Vexo::Services::ScreenAnimationsOld> {
public:
    using State = Vexo::Services::ScreenAnimationsOld::State;
    using Callback = std::function<void(ScreenAnimations&)>;

    void Show(Callback callback);
    void Hide(Callback callback);
    // The animator's trigger parameter names (none without an animator), for authoring.
    std::vector<std::string> Triggers() const { return GetTriggers(); }

private:
    static ScreenAnimationsOld::Callback Typed(Callback callback);
};

ENGINE_DECLARE_TYPE(ScreenAnimations);

}  // namespace Modules::UiKit
