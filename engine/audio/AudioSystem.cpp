/*
 * Keeps the table of playing voices and mirrors it onto one replaceable output: starts, stops,
 * pauses and mix changes go into voices_ and on to output_. A new voice first has to win a place
 * within channels_, and a voice it pushes out goes through Drop, which tells its source. Since the
 * table holds clip, loop, pause and mix, SetOutput can rebuild the voices on another output. A
 * frame hook runs Advance, which moves the sources on and then stops voices whose source is gone.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerOutput.h"
#include "engine/audio/detail/MixerDevice.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"

namespace engine::audio {

AudioSystem::AudioSystem() {
    if (detail::MixerDevice::Instance().IsAudible()) {
        output_ = std::make_shared<MixerOutput>();
        audible_ = true;
    } else {
        output_ = std::make_shared<NullAudioOutput>();
    }
    output_->SetChannelCount(channels_);
    // After content loads completed this frame (so a clip that arrived starts at once) and before
    // input and updates read the sources.
    hook_ = FrameHooks::Add(FramePhase::AfterMainQueue, 1000, [this] { Advance(); });
}

AudioSystem::~AudioSystem() {
    // The hook goes first because its lambda holds this. The output is shared and can outlive the
    // system, so the voices are stopped on it explicitly.
    FrameHooks::Remove(hook_);
    for (const auto& [id, voice] : voices_) output_->Stop(id);
}

AudioSystem& AudioSystem::Current() {
    return Systems::Get<AudioSystem>();
}

AudioSystem* AudioSystem::TryCurrent() {
    return Systems::TryGet<AudioSystem>();
}

void AudioSystem::SetOutput(std::shared_ptr<IAudioOutput> output) {
    const bool audible = output && dynamic_cast<MixerOutput*>(output.get()) != nullptr;
    if (!output) output = std::make_shared<NullAudioOutput>();
    for (const auto& [id, voice] : voices_) output_->Stop(id);
    output_ = std::move(output);
    audible_ = audible;
    output_->SetChannelCount(channels_);
    for (const auto& [id, voice] : voices_) {
        AudioSource* source = voice.source.Get();
        // A voice whose source is gone has no play position to resume from; it stays in the table
        // until the next Advance removes it.
        if (!source || !voice.clip) continue;
        output_->Start(id, *voice.clip, source->VoiceTime(id), voice.loop, voice.mix);
        if (voice.paused) output_->Pause(id);
    }
}

// Voices are dropped before the output hears the new count. Victim(-1) can pick a voice of
// priority 0 or more: with 10, 200 and 200 playing and a new count of 1, the newer 200 goes first,
// then the other.
void AudioSystem::SetChannelCount(int count) {
    channels_ = std::max(count, 1);
    while (static_cast<int>(voices_.size()) > channels_) Drop(Victim(-1), "the channel count went down");
    output_->SetChannelCount(channels_);
}

void AudioSystem::SetGroupVolume(std::string_view group, float volume) {
    if (!std::isfinite(volume) || volume < 0.f || volume > 1.f) {
        Log::Error("Audio: mixer group '" + std::string(group) + "' volume " + std::to_string(volume) +
                   " is outside 0..1; clamped");
        // NaN and infinity fall back to full volume, since clamp cannot order a NaN; 1.5 becomes 1
        // and -0.2 becomes 0.
        volume = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
    }
    if (auto it = groups_.find(group); it != groups_.end())
        it->second = volume;
    else
        groups_.emplace(std::string(group), volume);
}

float AudioSystem::GroupVolume(std::string_view group) const {
    if (group.empty()) return 1.f;
    auto it = groups_.find(group);
    return it == groups_.end() ? 1.f : it->second;
}

AudioListener* AudioSystem::Listener() const {
    for (const auto& ref : listeners_)
        if (AudioListener* l = ref.Get(); l && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

VoiceId AudioSystem::Victim(int priority) const {
    VoiceId victim = 0;
    // Starting from the new priority and returning 0 on a tie keeps a running sound from being
    // replaced by an equal one. With 10, 50 and 50 playing, a new 20 takes the newer 50, while a
    // new 50 gets 0.
    int worst = priority;
    for (const auto& [id, voice] : voices_)
        if (voice.priority >= worst) {  // among equals the newest (ids grow)
            worst = voice.priority;
            victim = id;
        }
    return worst > priority ? victim : 0;
}

void AudioSystem::Drop(VoiceId id, const char* why) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // The voice leaves the table before its source is told, so the callback finds the place
    // already free. The local keeps the clip for the log line.
    Voice voice = std::move(it->second);
    voices_.erase(it);
    output_->Stop(id);
    Log::Info("Audio: dropped '" + (voice.clip ? voice.clip->Name() : std::string()) + "' (priority " +
              std::to_string(voice.priority) + "): " + why);
    if (AudioSource* source = voice.source.Get()) source->OnVoiceDropped(id);
}

VoiceId AudioSystem::StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, int priority,
                                double offset, bool loop, const VoiceMix& mix) {
    if (!clip || !clip->IsLoaded()) return 0;
    if (static_cast<int>(voices_.size()) >= channels_) {
        const VoiceId victim = Victim(priority);
        if (victim == 0) {
            Log::Info("Audio: dropped '" + clip->Name() + "' (priority " + std::to_string(priority) + "): all " +
                      std::to_string(channels_) + " channels play more important sounds");
            return 0;
        }
        Drop(victim, "its channel went to a more important sound");
    }
    // Ids start at 1 and are not reused, which leaves 0 free to mean no voice and lets Victim read
    // a larger id as newer.
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, Voice{Ref<AudioSource>(&source), clip, priority, loop, false, mix});
    output_->Start(id, *clip, offset, loop, mix);
    return id;
}

void AudioSystem::StopVoice(VoiceId id) {
    // Unlike Drop, this does not call the source back; an unknown or already stopped id is
    // ignored.
    if (voices_.erase(id)) output_->Stop(id);
}

void AudioSystem::PauseVoice(VoiceId id) {
    auto it = voices_.find(id);
    // Repeated pauses stop here, so the output hears only real changes. The flag also lets
    // SetOutput pause the voice again on a new output.
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    output_->Pause(id);
}

void AudioSystem::ResumeVoice(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    output_->Resume(id);
}

void AudioSystem::SetMix(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.mix == mix) return;
    it->second.mix = mix;
    output_->SetMix(id, mix);
}

void AudioSystem::StopVoicesOf(const AudioClip& clip) {
    // Drop erases from voices_, which would break an iteration over it, so the ids are gathered
    // first.
    std::vector<VoiceId> ids;
    for (const auto& [id, voice] : voices_)
        if (voice.clip.get() == &clip) ids.push_back(id);
    for (VoiceId id : ids) Drop(id, "its clip's samples were unloaded");
}

void AudioSystem::Register(AudioSource& source) {
    sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.Get() == &source; });
}

void AudioSystem::Register(AudioListener& listener) {
    listeners_.emplace_back(&listener);
}

void AudioSystem::Unregister(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.Get() == &listener; });
}

// The loop runs over a copy, so a source registered during it first advances in the next frame.
void AudioSystem::Advance() {
    const double dt = Time::UnscaledDeltaTime();
    const auto sources = sources_;  // a source may stop or unregister another
    for (const auto& ref : sources)
        if (AudioSource* source = ref.Get()) source->Advance(dt);
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    // Voices of sources destroyed without their callbacks.
    std::vector<VoiceId> orphans;
    for (const auto& [id, voice] : voices_)
        if (!voice.source) orphans.push_back(id);
    for (VoiceId id : orphans) StopVoice(id);
}

}  // namespace engine::audio
