/*
 * Turns WAV or Ogg Vorbis bytes into a clip and decodes the samples as late as it can. When the
 * header gives the length, FromBytes keeps the encoded bytes, and the first call to Pcm decodes
 * and then drops them. LoadAsync hands out an empty clip at once and later fills it through Adopt
 * from one loaded the normal way. state_ records how far a clip has come, and Pcm decodes only in
 * the Loaded state.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/detail/ClipHeader.h"
#include "engine/audio/detail/MixerDevice.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/platform/tasks/CompletionSource.h"

namespace engine::audio {

namespace {

constexpr const char* kExtensions[] = {"wav", "ogg"};

std::string FileName(std::string_view resourcePath) {
    const size_t slash = resourcePath.rfind('/');
    return std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
}

std::shared_ptr<AudioClip> ReadClip(const content::LoadSource& source) {
    return AudioClip::FromBytes(FileName(source.resourcePath), source.bytes);
}

void RegisterLoaders() {
    for (const char* extension : kExtensions) content::Loaders::RegisterLoader<AudioClip>(extension, &ReadClip);
}

// Every program that names the clip type links this file, so content reads sounds without a start-up call.
const bool kAudioLoadersRegistered = (RegisterLoaders(), true);

// Used only to word the error after a failed load. The error_code overload keeps a failing file
// check from throwing in the middle of that report.
bool FileExists(std::string_view resourcePath) {
    if (!content::ContentPaths::IsValidResourcePath(resourcePath)) return false;
    std::error_code ec;
    for (const char* extension : kExtensions)
        if (std::filesystem::is_regular_file(
                content::ContentPaths::FilePath(content::ContentPaths::Root(), resourcePath, extension), ec))
            return true;
    return false;
}

}  // namespace

ENGINE_REGISTER_TYPE(AudioClip) {
    r.Name("engine.audio.AudioClip");
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, const std::vector<uint8_t>& bytes) {
    const auto format = detail::ReadClipFormat(bytes);
    if (!format) throw FormatException("not a WAV or Ogg Vorbis file");
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->channels_ = format->channels;
    clip->frequency_ = format->frequency;
    if (format->frames >= 0) {
        // 66150 frames at 44100 Hz give 1.5 s; the cast prevents an integer division.
        clip->length_ = static_cast<double>(format->frames) / format->frequency;
        clip->encoded_ = std::make_shared<const std::vector<uint8_t>>(bytes);
    } else {
        // A negative frame count means the length is not known from the header, so the sound is
        // decoded now and measured. Its frames are counted at the mixer's rate, hence kFrequency
        // rather than the file's own frequency.
        std::string error;
        auto pcm = detail::MixerDevice::Instance().Decode(bytes, error);
        if (!pcm) throw FormatException("the sound could not be decoded: " + error);
        clip->length_ = static_cast<double>(pcm->Frames()) / detail::MixerDevice::kFrequency;
        clip->pcm_ = std::move(pcm);
    }
    clip->state_ = AudioDataLoadState::Loaded;
    return clip;
}

// Returns a reference to the member itself, which UnloadAudioData empties, so copy the pointer to
// hold on to the samples. It is null while the clip is loading.
const std::shared_ptr<detail::PcmData>& AudioClip::Pcm() const {
    if (!pcm_ && encoded_ && state_ == AudioDataLoadState::Loaded) {
        std::string error;
        pcm_ = detail::MixerDevice::Instance().Decode(*encoded_, error);
        // Dropped on failure too, so a bad clip is decoded and logged once, and later calls return
        // null.
        encoded_.reset();
        if (!pcm_) Log::Error("Audio: the clip '" + name_ + "' could not be decoded: " + error);
    }
    return pcm_;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    return content::ContentManager::Load<AudioClip>(resourcePath);
}

AudioClipLoad AudioClip::LoadAsync(std::string_view resourcePath) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = FileName(resourcePath);
    clip->state_ = AudioDataLoadState::Loading;
    platform::CompletionSource<std::shared_ptr<AudioClip>> done;
    content::ContentManager::Post(
        [clip, done, path = std::string(resourcePath)] {
            std::shared_ptr<AudioClip> loaded;
            try {
                loaded = Load(path);
            } catch (const std::exception& e) {
                // The exception stops here: loaded stays null, and the failure branch below
                // reports it through the task.
                Log::Error("Audio: loading '" + path + "' failed: " + e.what());
            }
            if (loaded && loaded->IsLoaded()) {
                // Filled before the task completes, so code waiting on it finds a loaded clip.
                clip->Adopt(*loaded);
                done.TrySetResult(clip);
                return;
            }
            clip->state_ = AudioDataLoadState::Failed;
            const std::string why = FileExists(path) ? "could not be decoded" : "was not found";
            done.TrySetException(
                std::make_exception_ptr(AudioClipLoadException("The audio clip '" + path + "' " + why + ".")));
        },
        [clip, done] {
            clip->state_ = AudioDataLoadState::Failed;
            done.TrySetCanceled();
        });
    return {clip, done.GetTask()};
}

int AudioClip::Samples() const {
    // Counts frames at the file's own frequency, not multiplied by channels. Rounding absorbs the
    // tiny error of the earlier division, which truncation could turn into one frame too few.
    return static_cast<int>(std::lround(length_ * frequency_));
}

void AudioClip::UnloadAudioData() {
    if (!pcm_ && !encoded_) return;
    // Voices are stopped first, while the data they play is still held.
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->StopVoicesOf(*this);
    pcm_.reset();
    encoded_.reset();
    length_ = 0.0;
    state_ = AudioDataLoadState::Unloaded;
}

// Shares the data pointers instead of copying samples, so unloading one clip leaves the other's
// data alive. The name is not taken over, as LoadAsync has already set it.
void AudioClip::Adopt(const AudioClip& loaded) {
    length_ = loaded.length_;
    channels_ = loaded.channels_;
    frequency_ = loaded.frequency_;
    pcm_ = loaded.pcm_;
    encoded_ = loaded.encoded_;
    state_ = AudioDataLoadState::Loaded;
}

}  // namespace engine::audio
