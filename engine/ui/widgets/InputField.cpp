/*
 * Keeps the edited string as UTF-8 bytes with a byte-offset caret, and moves or cuts only at
 * code-point edges through the helpers below. Edits from keys, typing or SetText pass through Set,
 * which filters the string, refreshes the label and placeholder, and then notifies. The focused_
 * flag gates the key handling in OnUpdate: a click or selection sets it, while Return, Escape,
 * deselection or disabling clears it and raises onEndEdit.
 */
#include "engine/ui/widgets/InputField.h"

#include <cmath>

#include "engine/core/base/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Remapper.h"
#include "engine/ui/events/EventSystem.h"

namespace engine::ui {

// Only authored settings are registered; focus, caret, blink time and the Escape backup are
// runtime state.
ENGINE_REGISTER_TYPE(InputField) {
    r.Name("engine.ui.InputField").Base<Selectable>();
    r.Field("textComponent", &InputField::textComponent_).Field("placeholder", &InputField::placeholder_);
    r.Field("text", &InputField::text_).Field("characterLimit", &InputField::characterLimit_);
    r.Field("readOnly", &InputField::readOnly_).Field("caretBlinkRate", &InputField::caretBlinkRate_);
}

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx: in "é" (C3 A9), A9 & C0 gives 80, while the
// lead byte C3 gives C0.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}
size_t PreviousBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}
int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}
// One line, no control characters; at most `limit` code points (0: any).
std::string Clean(const std::string& s, int limit) {
    std::string out;
    int count = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t next = NextBoundary(s, i);
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Lead bytes of multi-byte characters are above 0x7F, so they pass. Dropped control
        // characters are not counted against the limit.
        if (c >= 0x20 && c != 0x7F) {
            if (limit > 0 && count >= limit) break;
            out.append(s, i, next - i);
            ++count;
        }
        i = next;
    }
    return out;
}

}  // namespace

void InputField::Set(std::string text, bool sendCallback) {
    std::string cleaned = Clean(text, characterLimit_);
    // The comparison uses the cleaned text, so input that differs only by removed characters
    // raises nothing.
    if (cleaned == text_) return;
    text_ = std::move(cleaned);
    if (caret_ > text_.size()) caret_ = text_.size();
    // Text and label are already current when onValueChanged runs, so a listener can read Text().
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Running the current text through Set again cuts it to a lower limit at once and notifies if
    // anything was lost.
    Set(text_, true);
}

void InputField::SetTextComponent(Label* label) {
    textComponent_ = Ref<Label>(label);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = Ref<Graphic>(graphic);
    UpdateLabel();
}

int InputField::CaretPosition() const {
    // Converts bytes to characters: in "né" a caret at byte 3 is position 2.
    return CodePoints(text_.substr(0, caret_));
}

void InputField::SetCaretPosition(int position) {
    size_t i = 0;
    // A negative position gives the start, and one past the end stops at the end.
    for (int n = 0; n < position && i < text_.size(); ++n) i = NextBoundary(text_, i);
    caret_ = i;
    blinkTime_ = 0.f;
}

bool InputField::CaretVisible() const {
    if (!focused_) return false;
    if (caretBlinkRate_ <= 0.f) return true;
    const float period = 1.f / caretBlinkRate_;
    // Shown for the first half of the period: at a rate of 0.85 that is about 0.59 s of 1.18 s.
    // Resetting blinkTime_ to 0 therefore shows the caret at once.
    return std::fmod(blinkTime_, period) < period * 0.5f;
}

void InputField::UpdateLabel() {
    if (Label* label = textComponent_.Get()) label->SetText(text_);
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // Click and select both lead here; the focus test keeps a second call from overwriting
    // originalText_ in mid-edit.
    if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    originalText_ = text_;
    caret_ = text_.size();
    blinkTime_ = 0.f;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that causes another deactivation does not raise
    // onEndEdit twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect(PointerEventData&) {
    DeactivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Insert(const std::string& typed) {
    std::string piece = Clean(typed, 0);
    // Input made up only of control characters, such as a backspace or line break, leaves the text
    // alone.
    if (piece.empty()) return;
    if (characterLimit_ > 0) piece = Clean(piece, characterLimit_ - CodePoints(text_));
    if (piece.empty()) return;
    std::string next = text_;
    next.insert(caret_, piece);
    caret_ += piece.size();
    Set(std::move(next), true);
}

void InputField::OnUpdate() {
    Selectable::OnUpdate();
    if (!focused_) return;
    blinkTime_ += Time::UnscaledDeltaTime();
    using input::Input;
    using input::KeyCode;
    if (Input::GetKeyDown(KeyCode::Return)) {
        // A copy, so onEndEdit receives the submitted text even when an onSubmit listener clears
        // the field.
        const std::string submitted = text_;
        focused_ = false;
        onSubmit.Invoke(submitted);
        onEndEdit.Invoke(submitted);
        // A listener may have moved the selection elsewhere, so it is cleared only if it is still
        // this object.
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &GetSceneObject())
            es->SetSelectedGameObject(nullptr);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Restored before deactivation so that onEndEdit carries the original text.
        Set(originalText_, true);
        DeactivateInputField();
        if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelectedGameObject() == &GetSceneObject())
            es->SetSelectedGameObject(nullptr);
        return;
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) caret_ = PreviousBoundary(text_, caret_), blinkTime_ = 0.f;
    if (Input::GetKeyDown(KeyCode::RightArrow)) caret_ = NextBoundary(text_, caret_), blinkTime_ = 0.f;
    if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0, blinkTime_ = 0.f;
    if (Input::GetKeyDown(KeyCode::End)) caret_ = text_.size(), blinkTime_ = 0.f;
    // Placed after the caret keys, Return and Escape, so a read-only field still supports those.
    if (readOnly_) return;
    if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
        const size_t from = PreviousBoundary(text_, caret_);
        std::string next = text_;
        next.erase(from, caret_ - from);
        // Set only clamps the caret to the new length, so it has to be moved here: in "abc" at 2,
        // erasing "b" must leave it at 1.
        caret_ = from;
        Set(std::move(next), true);
    }
    if (Input::GetKeyDown(KeyCode::Delete) && caret_ < text_.size()) {
        std::string next = text_;
        next.erase(caret_, NextBoundary(text_, caret_) - caret_);
        Set(std::move(next), true);
    }
    if (!Input::InputString().empty()) Insert(Input::InputString());
}

void InputField::RemapReferences(scene::Remapper& remapper) {
    Selectable::RemapReferences(remapper);
    remapper.Remap(textComponent_);
    remapper.Remap(placeholder_);
}

}  // namespace engine::ui
