/*
 * Builds splash slots and their readable labels. ToString joins the description, the fixed size
 * and the orientation, leaving out each part that says nothing and sharing one pair of brackets
 * between the last two.
 */
#include "foundation/Splash/PlatformInfo.h"

#include "engine/core/text/Format.h"

namespace Modules::General {

PlatformSplash::PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height,
                               int targetDevice, PlatformSplashOrientation orientation)
    : description(std::move(description)),
      serializedPropertyName(std::move(serializedPropertyName)),
      width(width),
      height(height),
      orientation(orientation),
      targetDevice(targetDevice) {}

// Zero width and height make HasFixedSize false, so the label carries no size.
PlatformSplash::PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                               PlatformSplashOrientation orientation)
    : PlatformSplash(std::move(serializedPropertyName), std::move(description), 0, 0, targetDevice, orientation) {}

// GCC 12 at -O2 and above reports a false -Wrestrict inside std::string's insert for a literal
// joined to a temporary string (GCC bug 105651); the code is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string PlatformSplash::ToString() const {
    std::string text;
    bool isBlank = true;
    // Blank means spaces and the characters from tab to carriage return; an empty description
    // skips the loop and stays blank.
    for (char c : description) isBlank = isBlank && (c == ' ' || (c >= '\t' && c <= '\r'));
    if (!isBlank) text = description + " ";
    bool opened = false;
    if (HasFixedSize()) {
        text += "(" + engine::Format("{0}x{1}", width, height);
        opened = true;
    }
    if (orientation != PlatformSplashOrientation::Universal) {
        // The flag picks the separator: "Icon" at 320 by 480 in portrait gives "Icon (320x480,
        // Portrait)", and without a size "Icon (Portrait)".
        text += opened ? ", " : "(";
        text += orientation == PlatformSplashOrientation::Portrait ? "Portrait" : "Landscape";
        opened = true;
    }
    if (opened) text += ")";
    return text;
}
#pragma GCC diagnostic pop

}  // namespace Modules::General
