#pragma once
// InputField: single-line text entry for developer screens. A press selects it and starts
// editing; typed text goes in at the caret (up to the character limit, line breaks dropped);
// Backspace, Delete, Left, Right, Home and End edit and move the caret; Return submits (onSubmit,
// then onEndEdit); Escape restores the text it had when editing began (onEndEdit); a press
// elsewhere ends editing (onEndEdit). The caret blinks on the frame clock.
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/widgets/Selectable.h"
#include "engine/ui/widgets/UiEvent.h"

namespace engine::ui {

class InputField : public scene::Cloneable<InputField, Selectable>,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    const std::string& Text() const { return text_; }
    // Cut to the character limit and to one line; raises onValueChanged when it changed.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // 0: no limit. In characters (code points).
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    Label* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Label* label);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* graphic);
    float CaretBlinkRate() const { return caretBlinkRate_; }
    void SetCaretBlinkRate(float rate) { caretBlinkRate_ = rate < 0.f ? 0.f : rate; }

    bool IsFocused() const { return focused_; }
    // The caret as a character (code point) index.
    int CaretPosition() const;
    void SetCaretPosition(int position);
    // Whether the blinking caret shows now.
    bool CaretVisible() const;

    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(PointerEventData& eventData) override;
    void OnDeselect(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void RemapReferences(scene::Remapper& remapper) override;

private:
    ENGINE_TYPE_FRIEND(InputField);
    void Set(std::string text, bool sendCallback);
    void Insert(const std::string& typed);
    void UpdateLabel();

    Ref<Label> textComponent_;
    Ref<Graphic> placeholder_;
    std::string text_;
    int characterLimit_ = 0;
    bool readOnly_ = false;
    float caretBlinkRate_ = 0.85f;

    bool focused_ = false;
    size_t caret_ = 0;  // byte offset at a code-point boundary
    std::string originalText_;
    float blinkTime_ = 0.f;
};

ENGINE_DECLARE_TYPE(InputField);

}  // namespace engine::ui
