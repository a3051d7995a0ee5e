// What clips drive on the UI data types: a graphic's colour by channel, a canvas group's alpha.
#include "engine/anim/ColorChannels.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Graphic::SetAnimatedProperty(std::string_view property, float value) {
    const int channel = anim::ColorChannelOf(property, "color");
    if (channel < 0) return false;
    SetColor(anim::WithColorChannel(GetColor(), channel, value));
    return true;
}

bool CanvasGroup::SetAnimatedProperty(std::string_view property, float value) {
    if (property != "alpha") return false;
    SetAlpha(value);
    return true;
}

}  // namespace engine::ui
