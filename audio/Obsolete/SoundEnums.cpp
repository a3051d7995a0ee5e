/*
 * Gives the library's enumerations their text. ToString spells out a clip type for messages, while
 * the three registrations tie member names to values for the type registry. Both name lists are
 * written by hand, so a new enum member has to be added here as well as in the header.
 */
#include "audio/Obsolete/SoundEnums.h"

namespace Modules::Obsolete::Sound {

std::string ToString(SoundClipType type) {
    switch (type) {
        case SoundClipType::Unknown:
            return "Unknown";
        case SoundClipType::Clip:
            return "Clip";
        case SoundClipType::StreamingClip:
            return "StreamingClip";
        case SoundClipType::Native:
            return "Native";
    }
    // A value that matches no member, such as a cast 7, falls out of the switch and comes back as
    // its number, "7".
    return std::to_string(static_cast<int>(type));
}

ENGINE_REGISTER_TYPE(SoundPickSubItemMode) {
    r.Name("Modules.Obsolete.Sound.SoundPickSubItemMode")
        .Value("Disabled", SoundPickSubItemMode::Disabled)
        .Value("Random", SoundPickSubItemMode::Random)
        .Value("RandomNotSameTwice", SoundPickSubItemMode::RandomNotSameTwice)
        .Value("Sequence", SoundPickSubItemMode::Sequence)
        .Value("Simultaneously", SoundPickSubItemMode::Simultaneously);
}

ENGINE_REGISTER_TYPE(SoundClipType) {
    r.Name("Modules.Obsolete.Sound.SoundClipType")
        .Value("Unknown", SoundClipType::Unknown)
        .Value("Clip", SoundClipType::Clip)
        .Value("StreamingClip", SoundClipType::StreamingClip)
        .Value("Native", SoundClipType::Native);
}

ENGINE_REGISTER_TYPE(SoundLoopMode) {
    r.Name("Modules.Obsolete.Sound.SoundLoopMode")
        .Value("DoNotLoop", SoundLoopMode::DoNotLoop)
        .Value("LoopSubitem", SoundLoopMode::LoopSubitem)
        .Value("LoopSequence", SoundLoopMode::LoopSequence);
}

}  // namespace Modules::Obsolete::Sound
