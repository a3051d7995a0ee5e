/*
 * Runs a source's playback on the engine clock and tells the audio system which voices to start,
 * stop, pause and remix. Play starts the main voice, or waits while its clip loads; PlayOneShot
 * adds voices that overlap it. Advance then moves the times on, ends what has run out and sends
 * fresh mixes. CurrentMix builds a mix from the settings, the group volume and the listener, with
 * the Doppler factor UpdateDoppler left in play_. A voice id of 0 means no voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::audio {

namespace {

constexpr double kSpeedOfSound = 343.0;  // metres per second, for the Doppler factor

// A setting from code or content: clamped to its range; a non-finite value keeps the fallback.
float Setting(float value, float lo, float hi, float fallback, const char* name, const AudioSource& source) {
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    if (!std::isfinite(value)) {
        Log::Error(std::string("AudioSource on '") + source.Name() + "': " + name + " is not a number; kept " +
                   std::to_string(fallback));
        return fallback;
    }
    return std::clamp(value, lo, hi);
}

}  // namespace

ENGINE_REGISTER_TYPE(AudioRolloffMode) {
    r.Name("engine.audio.AudioRolloffMode")
        .Value("Logarithmic", AudioRolloffMode::Logarithmic)
        .Value("Linear", AudioRolloffMode::Linear)
        .Value("Custom", AudioRolloffMode::Custom);
}

// Playback state is not registered as a field, so content describes the settings but not whether
// or where a sound is playing.
ENGINE_REGISTER_TYPE(AudioSource) {
    r.Name("engine.audio.AudioSource").Base<scene::Component>();
    r.Field("clip", &AudioSource::clip_).Field("outputAudioMixerGroup", &AudioSource::outputGroup_);
    r.Field("loop", &AudioSource::loop_).Field("priority", &AudioSource::priority_);
    r.Field("volume", &AudioSource::volume_).Field("pitch", &AudioSource::pitch_);
    r.Field("panStereo", &AudioSource::panStereo_).Field("spatialBlend", &AudioSource::spatialBlend_);
    r.Field("dopplerLevel", &AudioSource::dopplerLevel_).Field("spread", &AudioSource::spread_);
    r.Field("rolloffMode", &AudioSource::rolloffMode_).Field("customRolloffCurve", &AudioSource::customRolloff_);
    r.Field("minDistance", &AudioSource::minDistance_).Field("maxDistance", &AudioSource::maxDistance_);
    r.Field("mute", &AudioSource::mute_);
    // Loaded values land in the fields without passing the setters, so the ranges are enforced
    // here afterwards.
    r.Method("OnAfterLoad", &AudioSource::SanitizeSettings);
}

AudioSource::~AudioSource() {
    // Normally stopped by OnDisable; this covers a source torn down without its callbacks.
    if (play_.voice == 0 && play_.oneShots.empty()) return;
    if (AudioSystem* system = AudioSystem::TryCurrent()) {
        if (play_.voice) system->StopVoice(play_.voice);
        for (const auto& shot : play_.oneShots) system->StopVoice(shot.voice);
    }
}

void AudioSource::SanitizeSettings() {
    SetPriority(priority_);
    volume_ = Setting(volume_, 0.f, 1.f, 1.f, "volume", *this);
    pitch_ = Setting(pitch_, -3.f, 3.f, 1.f, "pitch", *this);
    panStereo_ = Setting(panStereo_, -1.f, 1.f, 0.f, "panStereo", *this);
    spatialBlend_ = Setting(spatialBlend_, 0.f, 1.f, 0.f, "spatialBlend", *this);
    dopplerLevel_ = Setting(dopplerLevel_, 0.f, 5.f, 1.f, "dopplerLevel", *this);
    spread_ = Setting(spread_, 0.f, 360.f, 0.f, "spread", *this);
    minDistance_ = Setting(minDistance_, 0.f, 1e30f, 1.f, "minDistance", *this);
    // Needs minDistance_ already cleaned, as it is the lower bound here: with a minimum of 800, a
    // stored maximum of 20 becomes 800, and so does one that is not a number.
    maxDistance_ = Setting(maxDistance_, minDistance_, 1e30f, std::max(500.f, minDistance_), "maxDistance", *this);
}

// Setting the clip already held returns early, so its playback goes on undisturbed.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (play_.state != State::Stopped) {
        StopVoices();
        play_.state = State::Stopped;
        play_.time = 0.0;
    }
    clip_ = std::move(clip);
}

void AudioSource::SetPriority(int priority) {
    priority_ = std::clamp(priority, 0, 256);
}
void AudioSource::SetVolume(float volume) {
    volume_ = Setting(volume, 0.f, 1.f, volume_, "volume", *this);
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = Setting(pitch, -3.f, 3.f, pitch_, "pitch", *this);
}
void AudioSource::SetPanStereo(float pan) {
    panStereo_ = Setting(pan, -1.f, 1.f, panStereo_, "panStereo", *this);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = Setting(blend, 0.f, 1.f, spatialBlend_, "spatialBlend", *this);
}
void AudioSource::SetDopplerLevel(float level) {
    dopplerLevel_ = Setting(level, 0.f, 5.f, dopplerLevel_, "dopplerLevel", *this);
}
void AudioSource::SetSpread(float degrees) {
    spread_ = Setting(degrees, 0.f, 360.f, spread_, "spread", *this);
}
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = Setting(distance, 0.f, 1e30f, minDistance_, "minDistance", *this);
    // Keeps maximum >= minimum: raising the minimum to 800 while the maximum is 500 lifts the
    // maximum to 800. Lowering the minimum leaves the maximum alone.
    maxDistance_ = std::max(maxDistance_, minDistance_);
}
void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = Setting(distance, minDistance_, 1e30f, maxDistance_, "maxDistance", *this);
}

void AudioSource::OnEnable() {
    AudioSystem::Current().Register(*this);
}

void AudioSource::OnDisable() {
    // A source that is not live is silent: disabling or destroying it stops its channels.
    Stop();
    if (AudioSystem* system = AudioSystem::TryCurrent()) system->Unregister(*this);
}

// Forgets the ids even when the system is gone, so nothing stops them twice later. The state is
// left as it was; callers set it themselves.
void AudioSource::StopVoices() {
    AudioSystem* system = AudioSystem::TryCurrent();
    if (system) {
        if (play_.voice) system->StopVoice(play_.voice);
        for (const auto& shot : play_.oneShots) system->StopVoice(shot.voice);
    }
    play_.voice = 0;
    play_.oneShots.clear();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + Name() + "': cannot play a source that is not active and enabled");
        return;
    }
    AudioSystem& system = AudioSystem::Current();
    // The old main voice has to stop before its id is cleared, or nothing here could reach it
    // again. One-shots are left alone.
    if (play_.voice) system.StopVoice(play_.voice);
    play_.voice = 0;
    play_.time = 0.0;
    play_.finished = false;
    play_.resumeWaiting = false;
    // A negative distance means none measured yet, so movement since an earlier playback does not
    // count as speed in the next Doppler step.
    play_.lastDistance = -1.0;
    play_.doppler = 1.f;
    play_.state = State::Stopped;
    if (!clip_) return;
    switch (clip_->LoadState()) {
        case AudioDataLoadState::Loading:
            play_.state = State::Waiting;  // starts in the frame its clip arrives
            return;
        case AudioDataLoadState::Loaded:
            StartMain(system);
            return;
        default:  // failed, or its samples were unloaded: nothing to play
            return;
    }
}

// Starts from play_.time, which Play set to 0 and waiting does not advance. If the system gives no
// voice (0), the source reads Stopped rather than playing silently.
void AudioSource::StartMain(AudioSystem& system) {
    play_.mix = CurrentMix();
    play_.voice = system.StartVoice(*this, clip_, priority_, play_.time, loop_, play_.mix);
    play_.state = play_.voice ? State::Playing : State::Stopped;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on '" + Name() + "': cannot play a source that is not active and enabled");
        return;
    }
    if (!clip) {
        Log::Warning("AudioSource on '" + Name() + "': PlayOneShot without a clip");
        return;
    }
    if (!clip->IsLoaded()) return;
    OneShot shot;
    shot.clip = std::move(clip);
    // Negative scales become 0 and non-finite ones 1. Scales above 1 are kept, since CurrentMix
    // clamps the final volume.
    shot.volumeScale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.f) : 1.f;
    shot.mix = CurrentMix(shot.volumeScale);
    shot.voice = AudioSystem::Current().StartVoice(*this, shot.clip, priority_, 0.0, false, shot.mix);
    if (shot.voice) {
        // A one-shot added to a paused source is held at its start, and UnPause releases it with
        // the others.
        if (play_.state == State::Paused) AudioSystem::Current().PauseVoice(shot.voice);
        play_.oneShots.push_back(std::move(shot));
    }
}

void AudioSource::Pause() {
    AudioSystem* system = AudioSystem::TryCurrent();
    if (play_.state == State::Playing || play_.state == State::Waiting) {
        // Must read the state before the next line overwrites it; UnPause uses the flag to tell a
        // source still waiting for its clip from one with no main sound.
        play_.resumeWaiting = play_.state == State::Waiting;
        play_.state = State::Paused;
    } else if (play_.oneShots.empty()) {
        return;
    } else {
        // The main clip is not running, but one-shots are: the whole source counts as paused so
        // that Advance holds their times.
        play_.state = State::Paused;
        play_.resumeWaiting = false;
    }
    if (!system) return;
    if (play_.voice) system->PauseVoice(play_.voice);
    for (const auto& shot : play_.oneShots) system->PauseVoice(shot.voice);
}

void AudioSource::UnPause() {
    if (play_.state != State::Paused) return;
    AudioSystem* system = AudioSystem::TryCurrent();
    // A main voice means playback was under way. Without one, the source goes back to waiting for
    // its clip, or to Stopped when one-shots alone had been paused.
    if (play_.voice)
        play_.state = State::Playing;
    else
        play_.state = play_.resumeWaiting ? State::Waiting : State::Stopped;
    play_.resumeWaiting = false;
    if (!system) return;
    if (play_.voice) system->ResumeVoice(play_.voice);
    for (const auto& shot : play_.oneShots) system->ResumeVoice(shot.voice);
}

void AudioSource::Stop() {
    StopVoices();
    play_.state = State::Stopped;
    play_.time = 0.0;
    play_.finished = false;
    play_.resumeWaiting = false;
}

bool AudioSource::IsPlaying() const {
    if (play_.state == State::Playing || play_.state == State::Waiting) return true;
    return play_.state != State::Paused && !play_.oneShots.empty();
}

float AudioSource::Attenuation(float distance) const {
    // The tiny floor keeps the logarithmic result from becoming 0/0 when both the minimum distance
    // and the distance are 0.
    const float lo = std::max(minDistance_, 1e-6f);
    const float hi = std::max(maxDistance_, lo);
    AudioRolloffMode mode = rolloffMode_;
    if (mode == AudioRolloffMode::Custom && customRolloff_.Length() == 0) mode = AudioRolloffMode::Logarithmic;
    switch (mode) {
        case AudioRolloffMode::Linear:
            if (distance <= lo) return 1.f;
            if (distance >= hi || hi <= lo) return 0.f;
            // Falls in a straight line between the limits: with 10 and 110, a distance of 60 gives
            // 1 - 50/100 = 0.5.
            return 1.f - (distance - lo) / (hi - lo);
        case AudioRolloffMode::Custom:
            return std::clamp(customRolloff_.Evaluate(std::clamp(distance / hi, 0.f, 1.f)), 0.f, 1.f);
        case AudioRolloffMode::Logarithmic:
        default:
            // Full volume up to the minimum, then inverse to distance: with 1 and 500, a distance
            // of 10 gives 0.1. Beyond the maximum it stays at 1/500 and does not reach silence.
            return lo / std::clamp(distance, lo, hi);
    }
}

VoiceMix AudioSource::CurrentMix(float volumeScale) const {
    VoiceMix mix;
    mix.volume = mute_ ? 0.f : volume_ * volumeScale * AudioMixer::GroupVolume(outputGroup_);
    mix.pan = panStereo_;
    mix.pitch = pitch_;
    const AudioListener* listener = spatialBlend_ > 0.f ? AudioListener::Current() : nullptr;
    if (listener) {
        const auto& ear = listener->GetTransform();
        const Vector3 toSource = GetTransform().Position() - ear.Position();
        const float distance = toSource.Magnitude();
        // Blends between no attenuation and the full 3D value: an attenuation of 0.2 at blend 0.5
        // scales the volume by 1 + (0.2 - 1) * 0.5 = 0.6.
        mix.volume *= 1.f + (Attenuation(distance) - 1.f) * spatialBlend_;
        float pan3d = 0.f;
        // A source right at the listener has no direction, so its 3D pan stays centred and the
        // division by distance is skipped.
        if (distance > 1e-6f) {
            // Spread widens the sound: 180 degrees centres it, 360 puts it on the other side.
            const float spreadCos = std::cos(spread_ * 0.5f * 3.14159265f / 180.f);
            pan3d = Vector3::Dot(toSource / distance, ear.Right()) * spreadCos;
        }
        mix.pan = panStereo_ + (pan3d - panStereo_) * spatialBlend_;
        mix.pitch = pitch_ * play_.doppler;
    }
    // Clamping comes last so that a large one-shot scale can offset distance: volume 1, scale 3
    // and full 3D attenuation 0.2 give 0.6, not 0.2.
    mix.volume = std::clamp(mix.volume, 0.f, 1.f);
    mix.pan = std::clamp(mix.pan, -1.f, 1.f);
    return mix;
}

void AudioSource::UpdateDoppler(double dt) {
    const AudioListener* listener = spatialBlend_ > 0.f ? AudioListener::Current() : nullptr;
    // Forgetting the last distance here means that when the effect resumes, the first frame just
    // takes a new reading instead of a false speed.
    if (!listener || dopplerLevel_ <= 0.f || dt <= 0.0) {
        play_.doppler = 1.f;
        play_.lastDistance = -1.0;
        return;
    }
    const double distance = Vector3::Distance(GetTransform().Position(), listener->GetTransform().Position());
    if (play_.lastDistance >= 0.0) {
        const double receding = (distance - play_.lastDistance) / dt;  // metres per second away
        // Receding at 343 m/s at level 1 gives 343 / 686 = 0.5; approaching at 171.5 gives 2. The
        // floor of 1 keeps the divisor positive when the approach reaches the speed of sound.
        const double factor = kSpeedOfSound / std::max(kSpeedOfSound + receding * dopplerLevel_, 1.0);
        // Limits the shift to two octaves either way, then fades it by the blend: a factor of 2 at
        // blend 0.5 becomes 1.5.
        play_.doppler = static_cast<float>(1.0 + (std::clamp(factor, 0.25, 4.0) - 1.0) * spatialBlend_);
    }
    play_.lastDistance = distance;
}

void AudioSource::Advance(double dt) {
    AudioSystem& system = AudioSystem::Current();
    // Must run before the rate and the mixes below, which both use this frame's Doppler factor.
    UpdateDoppler(dt);
    // Negative pitch gives a rate of 0, so the time stands still rather than running backwards.
    const double rate = std::max(0.0, static_cast<double>(pitch_) * play_.doppler);
    // A clip that has just arrived starts at time 0; its main time first advances on the next
    // call, as the Playing branch is skipped here.
    if (play_.state == State::Waiting) {
        if (!clip_ || clip_->LoadState() != AudioDataLoadState::Loading) {
            if (clip_ && clip_->IsLoaded())
                StartMain(system);
            else
                play_.state = State::Stopped;  // the load failed: nothing plays
        }
    } else if (play_.state == State::Playing) {
        play_.time += dt * rate;
        const double length = clip_ ? clip_->LengthSeconds() : 0.0;
        if (play_.time >= length) {
            // A loop keeps the overshoot: at 1.9 s of a 2 s clip, a step of 0.3 s lands on 0.2. A
            // zero length ends instead, since fmod by 0 is not a number.
            if (loop_ && length > 0.0) {
                play_.time = std::fmod(play_.time, length);
            } else {
                system.StopVoice(play_.voice);
                play_.voice = 0;
                play_.state = State::Stopped;
                play_.time = 0.0;
                play_.finished = true;
            }
        }
    }
    if (play_.state != State::Paused) {
        // One-shots share the source's rate and run on while the main clip is stopped or waiting;
        // pausing holds them.
        for (auto& shot : play_.oneShots) shot.time += dt * rate;
        std::erase_if(play_.oneShots, [&](const OneShot& shot) {
            if (shot.time < shot.clip->LengthSeconds()) return false;
            system.StopVoice(shot.voice);
            return true;
        });
    }
    // Mixes go out after the ended voices are removed, and while paused too, so a resumed voice
    // already has current settings.
    if (play_.voice) {
        play_.mix = CurrentMix();
        system.SetMix(play_.voice, play_.mix);
    }
    for (auto& shot : play_.oneShots) {
        shot.mix = CurrentMix(shot.volumeScale);
        system.SetMix(shot.voice, shot.mix);
    }
}

// The ids are cleared without calling StopVoice. A dropped main voice leaves finished false,
// because the clip did not reach its end.
void AudioSource::OnVoiceDropped(VoiceId voice) {
    if (voice == play_.voice) {
        play_.voice = 0;
        play_.state = State::Stopped;
        play_.time = 0.0;
        play_.resumeWaiting = false;
        return;
    }
    std::erase_if(play_.oneShots, [&](const OneShot& shot) { return shot.voice == voice; });
}

// Looks at the main voice first, then the one-shots; an id this source does not hold gives 0.
double AudioSource::VoiceTime(VoiceId voice) const {
    if (voice == play_.voice) return play_.time;
    for (const auto& shot : play_.oneShots)
        if (shot.voice == voice) return shot.time;
    return 0.0;
}

}  // namespace engine::audio
