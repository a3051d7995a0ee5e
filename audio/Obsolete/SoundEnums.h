#pragma once
// The older sound library's small enumerations: how an item picks its variants, what kind of clip a
// variant holds, and how an item loops.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Obsolete::Sound {

enum class SoundPickSubItemMode { Disabled = 0, Random = 1, RandomNotSameTwice = 2, Sequence = 3, Simultaneously = 4 };

enum class SoundClipType { Unknown = 0, Clip = 1, StreamingClip = 2, Native = 3 };

// Only LoopSubitem has an effect: the variant loops.
enum class SoundLoopMode { DoNotLoop = 0, LoopSubitem = 1, LoopSequence = 2 };

// The enum member's name ("StreamingClip"), as the library's messages print it.
std::string ToString(SoundClipType type);

ENGINE_DECLARE_TYPE(SoundPickSubItemMode);
ENGINE_DECLARE_TYPE(SoundClipType);
ENGINE_DECLARE_TYPE(SoundLoopMode);

}  // namespace Modules::Obsolete::Sound
