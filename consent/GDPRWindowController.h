#pragma once
// The consent window: five labels (header, description, terms, privacy, accept), the Hindi block shown
// in place of the description for Hindi, the three buttons and the three fonts, all set in the window
// template. Initialize fills the labels for the language and wires the buttons: accept runs the given
// action, terms and privacy open their links and leave the window open.
#include <functional>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Button.h"

class GDPRWindowController : public engine::content::SerializedComponent<GDPRWindowController> {
public:
    using Action = std::function<void()>;

    void Initialize(Action onAccept, const std::string& headerText, const std::string& mainText,
                    const std::string& termsButton, const std::string& privacyButton, const std::string& linkTerms,
                    const std::string& linkPrivacy, const std::string& accept, bool isHindi, bool goesOverflow,
                    bool isThai);
    // Only the three button listeners of Initialize.
    void InitializeWithoutLocalization(Action onAccept, const std::string& linkTerms, const std::string& linkPrivacy);
    // A further listener of the accept button, run after those added before it.
    void AddOnClickListener(Action onConfirmed);

    engine::Ref<engine::ui::Label> _headerTextRuna;
    engine::Ref<engine::ui::Label> _gdprTextRuna;
    engine::Ref<engine::ui::Label> _termsTextRuna;
    engine::Ref<engine::ui::Label> _privacyTextRuna;
    engine::Ref<engine::ui::Label> _acceptTextRuna;
    engine::Ref<engine::scene::SceneObject> hindiBlock;
    engine::Ref<engine::ui::Button> _acceptButton;
    engine::Ref<engine::ui::Button> _termsButton;
    engine::Ref<engine::ui::Button> _privacyButton;
    // Font names the drawing backend resolves.
    std::string thaiFont;
    std::string hindiFontChankaya;
    std::string defaultFont;

private:
    void AddListener(const engine::Ref<engine::ui::Button>& button, Action action);
};
ENGINE_DECLARE_TYPE(GDPRWindowController);
