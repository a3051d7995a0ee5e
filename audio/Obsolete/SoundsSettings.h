#pragma once
// A scene component of the older sound library that carries no behaviour.
#include "engine/content/SerializedComponent.h"

namespace Modules::Obsolete::Sound {

class SoundsSettings : public engine::content::SerializedComponent<SoundsSettings> {};

ENGINE_DECLARE_TYPE(SoundsSettings);

}  // namespace Modules::Obsolete::Sound
