#pragma once
// A full-screen panel that fades in and out once and reports both moments; its owner destroys it.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/CanvasGroup.h"

namespace Sprocklet::Gui {

class FadePanel : public engine::content::SerializedComponent<FadePanel> {
public:
    static constexpr const char* BlueprintPath = "Blueprints/Gui/Common/Gui_Common_FadePanel";

    // Made under the game root's late GUI canvas and run; null, logged, without a game root or template.
    static FadePanel* CreateAndRun(float fadeDuration);

    // Alpha 0, then to 1 over `fadeDuration` (fade-in finished), then to 0 over it (fade-out finished).
    void Run(float fadeDuration);

    engine::Event<FadePanel*> FadeInFinished;
    engine::Event<FadePanel*> FadeOutFinished;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

ENGINE_DECLARE_TYPE(FadePanel);

}  // namespace Sprocklet::Gui
