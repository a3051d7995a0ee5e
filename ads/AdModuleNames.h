#pragma once
// The ad module's name as the log texts and error messages spell it.
#include <string>

#include "foundation/Abstraction/AdEnums.h"

namespace Modules::Advertising {

inline std::string AdModuleName(General::Abstraction::AdModule module) {
    using General::Abstraction::AdModule;
    switch (module) {
        case AdModule::None:
            return "None";
        case AdModule::RewardedVideo:
            return "RewardedVideo";
        case AdModule::Interstitial:
            return "Interstitial";
        case AdModule::Banner:
            return "Banner";
    }
    return std::to_string(static_cast<int>(module));
}

}  // namespace Modules::Advertising
