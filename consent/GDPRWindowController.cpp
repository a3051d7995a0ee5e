/*
 * Fills the consent window's labels in the font and encoding its language needs, then wires its
 * buttons. Initialize picks one of three language branches, sets the texts and hands over to
 * InitializeWithoutLocalization, which can also be called alone when the labels need no change.
 * Each listener goes through AddListener, which checks the action and the button. Nothing here
 * removes listeners, so initializing the same window twice makes one press run both sets.
 */
#include "consent/GDPRWindowController.h"

#include <initializer_list>

#include "consent/UnicodeToKruti.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/IDevice.h"

namespace {

using LabelRef = engine::Ref<engine::ui::Label>;

// A label missing from the template is skipped without a log, unlike a missing button.
void SetFont(const LabelRef& label, const std::string& font) {
    if (label) label->SetFontName(font);
}

void SetText(const LabelRef& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void GDPRWindowController::Initialize(Action onAccept, const std::string& headerText, const std::string& mainText,
                                      const std::string& termsButton, const std::string& privacyButton,
                                      const std::string& linkTerms, const std::string& linkPrivacy,
                                      const std::string& accept, bool isHindi, bool goesOverflow, bool isThai) {
    // Copies, because the Hindi branch replaces them with converted text. The main text is never
    // converted, so it needs none.
    std::string header = headerText, terms = termsButton, privacy = privacyButton, acceptText = accept;
    // Hindi wins if both language flags are set.
    if (isHindi) {
        for (const LabelRef* label : {&_headerTextRuna, &_termsTextRuna, &_privacyTextRuna, &_acceptTextRuna})
            SetFont(*label, hindiFontChankaya);
        // The Hindi font draws Kruti Dev codes, not Unicode, so the font and the converted text
        // have to change together.
        header = UnicodeToKruti::Convert(header);
        terms = UnicodeToKruti::Convert(terms);
        privacy = UnicodeToKruti::Convert(privacy);
        acceptText = UnicodeToKruti::Convert(acceptText);
        if (hindiBlock) hindiBlock->SetActive(true);
        // The description still receives its text below but stays hidden, as hindiBlock stands in
        // for it.
        if (_gdprTextRuna) _gdprTextRuna->GetSceneObject().SetActive(false);
    } else if (isThai) {
        for (const LabelRef* label :
             {&_headerTextRuna, &_gdprTextRuna, &_termsTextRuna, &_privacyTextRuna, &_acceptTextRuna})
            SetFont(*label, thaiFont);
        // Three labels get a new upper limit for their resized text, while the two link labels get
        // a fixed size.
        if (_headerTextRuna) _headerTextRuna->SetResizeTextMaxSize(80);
        if (_gdprTextRuna) _gdprTextRuna->SetResizeTextMaxSize(120);
        if (_acceptTextRuna) _acceptTextRuna->SetResizeTextMaxSize(80);
        if (_termsTextRuna) _termsTextRuna->SetFontSize(80);
        if (_privacyTextRuna) _privacyTextRuna->SetFontSize(80);
    } else {
        for (const LabelRef* label :
             {&_headerTextRuna, &_gdprTextRuna, &_termsTextRuna, &_privacyTextRuna, &_acceptTextRuna})
            SetFont(*label, defaultFont);
    }
    // Applies in every language, after the branch has set the font.
    if (goesOverflow && _gdprTextRuna) _gdprTextRuna->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);

    SetText(_headerTextRuna, header);
    SetText(_gdprTextRuna, mainText);
    SetText(_termsTextRuna, terms);
    SetText(_privacyTextRuna, privacy);
    SetText(_acceptTextRuna, acceptText);

    InitializeWithoutLocalization(std::move(onAccept), linkTerms, linkPrivacy);
}

void GDPRWindowController::InitializeWithoutLocalization(Action onAccept, const std::string& linkTerms,
                                                         const std::string& linkPrivacy) {
    AddListener(_acceptButton, std::move(onAccept));
    // The link is captured by value because the press comes long after the caller's string may be
    // gone. The device is looked up at the press, not here.
    AddListener(_privacyButton, [linkPrivacy] { engine::platform::Device::Current().OpenUrl(linkPrivacy); });
    AddListener(_termsButton, [linkTerms] { engine::platform::Device::Current().OpenUrl(linkTerms); });
}

void GDPRWindowController::AddOnClickListener(Action onConfirmed) {
    AddListener(_acceptButton, std::move(onConfirmed));
}

void GDPRWindowController::AddListener(const engine::Ref<engine::ui::Button>& button, Action action) {
    // An empty action is skipped before the button is checked, so a caller may pass none for
    // accept without an error being logged.
    if (!action) return;
    if (!button) {
        engine::Log::Error("[Korvane User Consent Manager] the consent window misses a button");
        return;
    }
    // Bound to the window: nothing runs once it is destroyed.
    button->onClick.AddListener(GetOwner(), engine::ui::UiEvent<>::Listener(std::move(action)));
}

ENGINE_REGISTER_TYPE(GDPRWindowController) {
    using G = GDPRWindowController;
    r.Name("GDPRWindowController").Base<engine::scene::Component>();
    // These rows cover all twelve public fields, each under its member name. Keep the two in step
    // when a field is added or renamed.
    r.Field("_headerTextRuna", &G::_headerTextRuna).Field("_gdprTextRuna", &G::_gdprTextRuna);
    r.Field("_termsTextRuna", &G::_termsTextRuna).Field("_privacyTextRuna", &G::_privacyTextRuna);
    r.Field("_acceptTextRuna", &G::_acceptTextRuna).Field("hindiBlock", &G::hindiBlock);
    r.Field("_acceptButton", &G::_acceptButton).Field("_termsButton", &G::_termsButton);
    r.Field("_privacyButton", &G::_privacyButton).Field("thaiFont", &G::thaiFont);
    r.Field("hindiFontChankaya", &G::hindiFontChankaya).Field("defaultFont", &G::defaultFont);
}
