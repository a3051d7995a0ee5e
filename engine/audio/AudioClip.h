#pragma once
// AudioClip: the samples of one sound, loaded from a ".wav" or ".ogg" file under the resource root
// (through SDL2_mixer) or from a file's bytes. Clips are shared assets: sources hold them, and the
// decoded samples stay alive while any output still plays them. A clip whose header gives its length
// keeps the file's bytes and decodes them when an output first asks for its samples: start-up loads
// every clip, and most are never heard in a run.
//   auto clip = AudioClip::Load("Sounds/tone_a4");            // null, logged, when it cannot load
//   auto load = AudioClip::LoadAsync("Sounds/tone_a4");       // load.clip reads Loading meanwhile
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/platform/tasks/Task.h"

namespace engine::audio {

namespace detail {
class PcmData;
}

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// Why an asynchronous clip load failed: the file is missing or is not audio.
class AudioClipLoadException : public Exception {
public:
    using Exception::Exception;
    const char* KindName() const override { return "AudioClipLoadException"; }
};

class AudioClip;

// A clip loading in the background: `clip` reads Loading until `task` completes, then Loaded (the
// task's result is that clip) or Failed (the task fails with an AudioClipLoadException).
struct AudioClipLoad {
    std::shared_ptr<AudioClip> clip;
    platform::Task<std::shared_ptr<AudioClip>> task;
};

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip of a WAV or OGG file's bytes; throws FormatException with the reason when they are
    // not audio (or, for a file whose header does not give its length, no device can decode it).
    static std::shared_ptr<AudioClip> FromBytes(std::string name, const std::vector<uint8_t>& bytes);
    // The clip at a resource path (".wav" or ".ogg"), from the run's content cache; null when missing
    // or unreadable (logged by the content system).
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // Completes in the next frame's main-queue phase; nothing throws into the frame.
    static AudioClipLoad LoadAsync(std::string_view resourcePath);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Seconds; 0 until loaded.
    float Length() const { return length_; }
    double LengthSeconds() const { return length_; }
    // Sample frames at the file's own rate.
    int Samples() const;
    // As the file declares them (the device plays every clip in its own format).
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    AudioDataLoadState LoadState() const { return state_; }
    bool IsLoaded() const { return state_ == AudioDataLoadState::Loaded; }

    // Frees the decoded samples: every voice playing them stops first. The clip reads Unloaded and
    // sources holding it play nothing until it is loaded again.
    void UnloadAudioData();

    // The decoded samples (engine outputs only), decoded on the first call; null unless loaded, and
    // null (logged once) when the bytes behind a good header do not decode.
    const std::shared_ptr<detail::PcmData>& Pcm() const;
    // Whether the samples are decoded yet.
    bool IsDecoded() const { return pcm_ != nullptr; }

private:
    void Adopt(const AudioClip& loaded);

    std::string name_;
    double length_ = 0.0;
    int channels_ = 0;
    int frequency_ = 0;
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
    // Decoded on first use, from the bytes kept until then.
    mutable std::shared_ptr<detail::PcmData> pcm_;
    mutable std::shared_ptr<const std::vector<uint8_t>> encoded_;
};

ENGINE_DECLARE_TYPE(AudioClip);

}  // namespace engine::audio
