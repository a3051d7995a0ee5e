/*
 * Maps a popup kind to one of the two text sets that a subclass supplies through virtual getters.
 */
#include "foundation/Abstraction/Privacy.h"

#include "engine/core/base/Exceptions.h"

namespace Modules::General::Abstraction::Privacy {

std::shared_ptr<PopupContentTexts> PrivacyPopupContentTexts::OfType(SystemPopupType systemPopupType) const {
    switch (systemPopupType) {
        case SystemPopupType::None:
            return nullptr;
        case SystemPopupType::First:
            return FirstSystemPopupContentTexts();
        case SystemPopupType::Second:
            return SecondSystemPopupContentTexts();
    }
    // Kept outside the switch, so it catches only integers cast to the enum, such as 3.
    throw engine::ArgumentOutOfRangeException("systemPopupType");
}

}  // namespace Modules::General::Abstraction::Privacy
