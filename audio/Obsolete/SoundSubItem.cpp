/*
 * Finds a variant's clip, name and kind from two sources, a held clip and an asset link. FullPath
 * is the gate for the link: the other methods ask it before using the link's path, name or asset,
 * so a link without a usable path counts as absent. SubItemType decides between the sources, and
 * Clip follows its answer.
 */
#include "audio/Obsolete/SoundSubItem.h"

#include "engine/core/base/Log.h"

namespace Modules::Obsolete::Sound {

namespace {
// A link bound to a clip object has no project path to work out (asking for it throws).
bool HasPath(General::HelperClasses::AssetLink& link) {
    return link.HasGUID();
}
}  // namespace

std::string SoundSubItem::FullPath() {
    if (!HasPath(clipref)) return {};
    // Asking for the path can throw even when the link has a GUID; the error is logged and callers
    // see an empty path.
    try {
        return clipref.FullPath();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Sound variant without a usable clip path: ") + e.what());
        return {};
    }
}

std::string SoundSubItem::StreamingAssetPath() {
    if (FullPath().empty()) return {};
    return clipref.StreamingAssetPath();
}

std::string SoundSubItem::Name() {
    if (!FullPath().empty()) return clipref.Name();
    return clip ? clip->Name() : std::string();
}

SoundClipType SoundSubItem::SubItemType() {
    // The held clip is tested first, so a variant with both a clip and a streaming link is a Clip.
    if (clip) return SoundClipType::Clip;
    if (!StreamingAssetPath().empty()) return SoundClipType::StreamingClip;
    return SoundClipType::Unknown;
}

std::shared_ptr<engine::audio::AudioClip> SoundSubItem::Clip() {
    if (SubItemType() == SoundClipType::Clip) return clip;
    if (FullPath().empty()) return nullptr;
    return clipref.GetAsset<engine::audio::AudioClip>();
}

void SoundSubItem::SetClip(std::shared_ptr<engine::audio::AudioClip> value) {
    // The link is built before the move, which leaves value empty.
    clipref = General::HelperClasses::AssetLink(engine::ObjectPtr::From(value));
    clip = std::move(value);
}

ENGINE_REGISTER_TYPE(SoundSubItem) {
    r.Name("Modules.Obsolete.Sound.SoundSubItem")
        .Field("clip", &SoundSubItem::clip)
        .Field("clipref", &SoundSubItem::clipref)
        .Field("Probability", &SoundSubItem::Probability)
        .Field("Volume", &SoundSubItem::Volume)
        .Field("PitchShift", &SoundSubItem::PitchShift)
        .Field("Pan2D", &SoundSubItem::Pan2D)
        .Field("Delay", &SoundSubItem::Delay)
        .Field("RandomPitch", &SoundSubItem::RandomPitch)
        .Field("RandomVolume", &SoundSubItem::RandomVolume)
        .Field("RandomDelay", &SoundSubItem::RandomDelay)
        .Field("FadeIn", &SoundSubItem::FadeIn)
        .Field("FadeOut", &SoundSubItem::FadeOut)
        .Field("RandomStartPosition", &SoundSubItem::RandomStartPosition)
        .Field("AndroidIsStreaming", &SoundSubItem::AndroidIsStreaming);
}

}  // namespace Modules::Obsolete::Sound
