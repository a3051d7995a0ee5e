#pragma once
// The game's additions to the kit's screen and popup ids. Nothing shows a screen under these ids;
// the game adds no popup id of its own.
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Ids/UiScreenType.h"

namespace Sprocklet::Meta {

class CustomScreenType : public Modules::UiKit::UiScreenType {
public:
    static constexpr const char* ShootMeasurer = "ShootMeasurer";
    static constexpr const char* InGameShop = "InGameShop";
    static constexpr const char* Lottery = "Lottery";
};

class CustomPopupType : public Modules::UiKit::UiPopupType {};

}  // namespace Sprocklet::Meta
