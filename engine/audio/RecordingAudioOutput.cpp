/*
 * Plays nothing: it turns calls for a voice into log entries and keeps a table of the voices that
 * were started and not yet stopped. Pausing, resuming, mixing or stopping a voice outside that
 * table is ignored and leaves no entry. Add copies clip, volume and pan out of the table, so the
 * log keeps the values of that moment.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include "engine/audio/AudioClip.h"

namespace engine::audio {

void RecordingAudioOutput::Start(VoiceId voice, const AudioClip& clip, double offsetSeconds, bool loop,
                                 const VoiceMix& mix) {
    live_[voice] = Live{clip.Name(), mix, false};
    Add(Kind::Started, voice, loop, offsetSeconds);
}

void RecordingAudioOutput::Stop(VoiceId voice) {
    if (!live_.count(voice)) return;
    // Logged before the erase: Add reads the voice with at(), which throws once it is gone.
    Add(Kind::Stopped, voice);
    live_.erase(voice);
}

void RecordingAudioOutput::Pause(VoiceId voice) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    it->second.paused = true;
    Add(Kind::Paused, voice);
}

void RecordingAudioOutput::Resume(VoiceId voice) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    it->second.paused = false;
    Add(Kind::Resumed, voice);
}

void RecordingAudioOutput::SetMix(VoiceId voice, const VoiceMix& mix) {
    auto it = live_.find(voice);
    if (it == live_.end()) return;
    it->second.mix = mix;
    Add(Kind::Mixed, voice);
}

void RecordingAudioOutput::Add(Kind kind, VoiceId voice, bool loop, double offset) {
    const Live& l = live_.at(voice);
    entries_.push_back({kind, voice, l.clip, l.mix.volume, l.mix.pan, loop, offset});
}

std::vector<RecordingAudioOutput::Entry> RecordingAudioOutput::EntriesOf(Kind kind) const {
    std::vector<Entry> out;
    for (const auto& e : entries_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> RecordingAudioOutput::StartedClips() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == Kind::Started) out.push_back(e.clip);
    return out;
}

bool RecordingAudioOutput::IsSounding(VoiceId voice) const {
    auto it = live_.find(voice);
    return it != live_.end() && !it->second.paused;
}

size_t RecordingAudioOutput::SoundingCount() const {
    size_t n = 0;
    for (const auto& [voice, l] : live_)
        if (!l.paused) ++n;
    return n;
}

// Read from the log, so a stopped voice still reports its last volume: started at 0.5, mixed to
// 0.8 and stopped gives 0.8. After Clear the answer is 0 until the voice logs something other than
// a stop.
float RecordingAudioOutput::VolumeOf(VoiceId voice) const {
    float volume = 0.f;
    for (const auto& e : entries_)
        if (e.voice == voice && e.kind != Kind::Stopped) volume = e.volume;
    return volume;
}

}  // namespace engine::audio
