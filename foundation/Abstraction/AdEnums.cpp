/*
 * Turns an ad result into its name through a plain switch.
 */
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::General::Abstraction {

const char* ToString(AdActionResultType result, const char* unknown) {
    switch (result) {
        case AdActionResultType::Error:
            return "Error";
        case AdActionResultType::Success:
            return "Success";
        case AdActionResultType::Skip:
            return "Skip";
        case AdActionResultType::NoInternet:
            return "NoInternet";
        case AdActionResultType::NotAvailable:
            return "NotAvailable";
    }
    // Reached only by integers cast to the enum, such as 5; without a default label, compilers can
    // warn about an unhandled enumerator.
    return unknown;
}

}  // namespace Modules::General::Abstraction
