#pragma once
// The older sound library's scene singleton. Sounds are categories of named items, each with one
// or more variants; playing an item picks variants by its pick mode and starts one pooled sound
// object per variant (from the template for the variant's clip type). It also tracks one music
// track, stops and pauses by item, category or globally, throttles items by a minimum interval
// and an instance cap, and keeps the library time on real time. Nothing in the game plays
// through it; the current sound service is Modules::Sound::SoundManager.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/Obsolete/SoundObject.h"
#include "audio/Obsolete/SoundsCategory.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Routine.h"
#include "util/HelperClasses/SingletonScenelet.h"

namespace Modules::Obsolete::Sound {

class SoundSettings;
class StreamingAudioBuffer;

class SoundsManager : public General::HelperClasses::SingletonScenelet<SoundsManager> {
public:
    // The pause source of DisableAudio, and the manager's own while the application is paused.
    static constexpr const char* DisableAudioPauseSource = "DisableAudio";
    static constexpr const char* ApplicationPauseSource = "SoundsManager";

    engine::Ref<engine::audio::AudioListener> AudioListenerReference;
    // Taken from the same object, added when missing.
    engine::Ref<StreamingAudioBuffer> streamingAudioBuffer;
    std::vector<std::shared_ptr<SoundsCategory>> AudioCategories;
    // Default sound-object parameters.
    engine::Ref<Sound::SoundSettings> SoundSettings;
    // Sound-object templates for the clip types Clip, Native and StreamingClip.
    engine::Ref<SoundObject> SimpleSoundBlueprint;
    engine::Ref<SoundObject> NativeSoundBlueprint;
    engine::Ref<SoundObject> StreamingSoundBlueprint;
    // No effect here.
    bool Persistent = false;
    bool UnloadAudioClipsOnDestroy = false;
    bool UsePooledAudioObjects = true;
    // Off: a variant whose resulting volume is 0 or less is not played.
    bool PlayWithZeroVolume = false;

    // At the listener's position plus its forward vector; nothing (a warning) without a listener.
    SoundObject* Play(const std::string& audioID);
    SoundObject* Play(const std::string& audioID, engine::scene::Transform* parentObj);
    SoundObject* Play(const std::string& audioID, const engine::Vector3& pos);
    // `volume` has no effect.
    SoundObject* Play(const std::string& audioID, const engine::Vector3& worldPosition,
                      engine::scene::Transform* parentObj, float volume = 1.f);
    // `volume`, `playWithoutAudioObject` and `useExistingAudioObject` have no effect.
    SoundObject* Play(const std::string& audioID, float volume, const engine::Vector3& worldPosition,
                      engine::scene::Transform* parentObj, bool playWithoutAudioObject, bool useExistingAudioObject);

    SoundObject* PlayMusic(const std::string& audioID);
    // Stops the current music with its variant's fade-out and plays the item as the new music.
    SoundObject* PlayMusic(const std::string& audioID, float volume, float delay, float startTime);
    bool StopMusic(float fadeOut);
    bool PauseMusic(float fadeOut);
    bool UnpauseMusic(float fadeIn);
    bool IsMusicPaused() const;
    SoundObject* GetCurrentMusic() const { return currentMusic.Get(); }

    // Stops the item's playing (not paused) objects; false for an unknown item (a warning) or when none played.
    bool Stop(const std::string& audioID, float fadeOut);
    bool Stop(const std::string& audioID, engine::scene::Transform* parentTransform, float fadeOut);
    void StopAllSounds(float fadeOut);
    void PauseAllSounds(bool isPaused, const std::string& pauseSource);
    // Pauses the playing objects of the category and of its sub-categories.
    void PauseCategory(const std::string& categoryName, const std::string& pauseSource);

    bool IsPlaying(const std::string& audioID);
    // Every item's objects when the id is empty.
    std::vector<SoundObject*> GetPlayingAudioObjects(const std::string& soundID, bool includePausedAudio);
    // The clip names of the playing or paused streaming variants.
    std::vector<std::string> GetUsedAudioClipNames();

    void SetCategoryVolume(const std::string& categoryName, float volume);
    float GetCategoryVolume(const std::string& categoryName);
    std::shared_ptr<SoundsCategory> GetCategory(const std::string& categoryName) const;

    float Volume() const { return mainVolume; }
    // Copied at once into every playing or paused object's master volume.
    void SetVolume(float value);
    bool DisableAudio() const { return audioDisabled; }
    // A change pauses or resumes every sound under "DisableAudio"; while disabled nothing plays.
    void SetDisableAudio(bool value);

    // The item by name, after every category was set up again and the index rebuilt (the first of
    // two items with one name wins; the second is logged).
    std::shared_ptr<SoundItem> GetAudioItem(const std::string& audioID);

    // The library time: real seconds since the manager's first frame (-1 before it).
    static double SystemTime();
    static double SystemDeltaTime();

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    SoundObject* PlayAudioItem(const std::shared_ptr<SoundItem>& item, const engine::Vector3& position,
                               engine::scene::Transform* parent);
    SoundObject* PlayAudioSubItem(const std::shared_ptr<SoundSubItem>& subItem, const std::shared_ptr<SoundItem>& item,
                                  const engine::Vector3& position, engine::scene::Transform* parent);
    SoundObject* TakeSoundObject(SoundObject& blueprint, const engine::Vector3& position,
                                 engine::scene::Transform* parent);
    engine::scene::Routine PlayFurtherVariants(std::shared_ptr<SoundItem> item, engine::Vector3 position,
                                               engine::Ref<engine::scene::Transform> parent, bool hadParent, int count);
    engine::audio::AudioListener* Listener();
    // The listener's position plus its forward vector; false (a warning) without a listener.
    bool ListenerPlayPosition(engine::Vector3& position);

    bool audioDisabled = false;
    float mainVolume = 1.f;
    engine::Ref<engine::audio::AudioListener> currentAudioListener;
    engine::Ref<SoundObject> currentMusic;
    std::map<std::string, std::shared_ptr<SoundItem>> items;
};

ENGINE_DECLARE_TYPE(SoundsManager);

}  // namespace Modules::Obsolete::Sound
