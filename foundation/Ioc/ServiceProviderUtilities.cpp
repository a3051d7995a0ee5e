#include "foundation/Ioc/ServiceProviderUtilities.h"

namespace Modules::Trellon::Ioc {

std::string ServiceProviderUtilities::Format(std::string_view message, std::string_view arg0, std::string_view arg1) {
    std::string text;
    text.reserve(message.size() + arg0.size() + arg1.size());
    for (size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '{' && i + 2 < message.size() && message[i + 2] == '}' &&
            (message[i + 1] == '0' || message[i + 1] == '1')) {
            text += message[i + 1] == '0' ? arg0 : arg1;
            i += 2;
        } else {
            text += message[i];
        }
    }
    return text;
}

}  // namespace Modules::Trellon::Ioc
