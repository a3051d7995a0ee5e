/*
 * Defines an editable record of popup texts, an interface that hands out two such records, and two
 * event types. A provider implements the two getters, and OfType routes a popup kind to one of
 * them. Editing a record does not raise the change event by itself; the provider has to do that.
 */
#pragma once
// System popup texts and the privacy events (namespace Privacy).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/meta/Event.h"
#include "foundation/Ioc/Events/IEvent.h"

namespace Modules::General::Abstraction::Privacy {

enum class SystemPopupType { None = 0, First = 1, Second = 2 };

class PopupContentTexts {
public:
    PopupContentTexts() = default;
    PopupContentTexts(std::string header, std::string message, std::string firstButtonText,
                      std::string secondButtonText)
        : Header(std::move(header)),
          Message(std::move(message)),
          FirstButtonText(std::move(firstButtonText)),
          SecondButtonText(std::move(secondButtonText)) {}

    // Replaces all four texts at once, so an empty argument clears its field. The arguments are
    // taken by value, which lets a caller pass one of this object's own fields.
    void UpdateAll(std::string header, std::string message, std::string firstButtonText, std::string secondButtonText) {
        *this = PopupContentTexts(std::move(header), std::move(message), std::move(firstButtonText),
                                  std::move(secondButtonText));
    }
    // The With methods edit this object and return it, so calls chain:
    // WithHeader("A").WithMessage("B") sets two fields and leaves the button texts alone. No copy
    // is made, so everyone sharing the record sees the change.
    PopupContentTexts& WithHeader(std::string value) { return Set(Header, std::move(value)); }
    PopupContentTexts& WithMessage(std::string value) { return Set(Message, std::move(value)); }
    PopupContentTexts& WithFirstButtonText(std::string value) { return Set(FirstButtonText, std::move(value)); }
    PopupContentTexts& WithSecondButtonText(std::string value) { return Set(SecondButtonText, std::move(value)); }

    std::string Header;
    std::string Message;
    std::string FirstButtonText;
    std::string SecondButtonText;

private:
    // The field must be a member of this object, since the returned reference is always to this
    // object.
    PopupContentTexts& Set(std::string& field, std::string value) {
        field = std::move(value);
        return *this;
    }
};

class IPrivacyPopupContentTexts {
public:
    virtual ~IPrivacyPopupContentTexts() = default;
    engine::Event<> OnSystemPopupsContentTextsChanged;
    virtual std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() const = 0;
    virtual std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() const = 0;
    // Left pure so that a provider may choose its own mapping; the class below implements the
    // usual one.
    virtual std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) const = 0;
};

// Picks the texts by popup kind; subclasses supply the two sets.
class PrivacyPopupContentTexts : public IPrivacyPopupContentTexts {
public:
    // Null for None; ArgumentOutOfRangeException "systemPopupType" for an unknown kind.
    std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) const override;
};

// Neither event carries data; its type alone is the message.
class PrivacyFirstGdprPopupReadyToShow : public Trellon::Ioc::IEvent {};
class PrivacyPersonalDataDeletingDetected : public Trellon::Ioc::IEvent {};

// The registered name is a separate string, so renaming the class does not change it.
ENGINE_REGISTER_TYPE_INLINE(PrivacyFirstGdprPopupReadyToShow) {
    r.Name("Modules.General.Abstraction.Privacy.PrivacyFirstGdprPopupReadyToShow").Interface<Trellon::Ioc::IEvent>();
}
ENGINE_REGISTER_TYPE_INLINE(PrivacyPersonalDataDeletingDetected) {
    r.Name("Modules.General.Abstraction.Privacy.PrivacyPersonalDataDeletingDetected").Interface<Trellon::Ioc::IEvent>();
}

}  // namespace Modules::General::Abstraction::Privacy
