/*
 * Turns an item name into playing sound objects and acts on the ones already live. A Play call
 * looks the item up, applies the interval and instance limits and lets PlayAudioItem choose
 * variants; PlayAudioSubItem then works out volume, pitch and delay for an object cloned from a
 * template. Stopping, pausing and volume changes keep no list of their own but filter
 * SoundObject::LiveObjects() through GetPlayingAudioObjects. The interval limit depends on the
 * library clock, which OnUpdate advances, so plays between two updates share one time.
 */
#include "audio/Obsolete/SoundsManager.h"

#include <algorithm>

#include "audio/Obsolete/SoundSettings.h"
#include "audio/Obsolete/SoundUtility.h"
#include "audio/Obsolete/StreamingAudioBuffer.h"
#include "audio/Obsolete/StreamingSoundObject.h"
#include "audio/Obsolete/ZorvSoundManager.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "util/Obsolete/PoolManager.h"

namespace Modules::Obsolete::Sound {

using engine::Vector3;
using engine::scene::Transform;

namespace {
// The library time and the listener position last given to the native bridge, for one run.
struct LibraryClock {
    double lastSystemTime = -1.0;
    double systemDeltaTime = -1.0;
    double systemTime = -1.0;
    bool hasListenerPosition = false;
    Vector3 listenerLastPosition;
};
// Held by engine::Systems rather than by a manager, so the static time getters need no instance.
LibraryClock& Clock() {
    return engine::Systems::Get<LibraryClock>();
}

float RandomSpread(float range) {
    return engine::Random::Range(-range, range);
}
}  // namespace

double SoundsManager::SystemTime() {
    return Clock().systemTime;
}
double SoundsManager::SystemDeltaTime() {
    return Clock().systemDeltaTime;
}

void SoundsManager::OnWake() {
    SingletonScenelet<SoundsManager>::OnWake();
    // A buffer that sits on another scene object is replaced too, so the one used shares this
    // object's lifetime.
    if (!streamingAudioBuffer || &streamingAudioBuffer->GetSceneObject() != &GetSceneObject()) {
        streamingAudioBuffer = GetComponent<StreamingAudioBuffer>();
        if (!streamingAudioBuffer) streamingAudioBuffer = &GetSceneObject().AddComponent<StreamingAudioBuffer>();
    }
}

void SoundsManager::OnUpdate() {
    if (InstanceIfExist() != this) return;  // one library time per run
    LibraryClock& clock = Clock();
    const double now = engine::Time::RealtimeSinceStartup();
    // The first frame only sets the starting point. If it comes at real time 12.0, library time is
    // 0; a next frame at 12.5 gives a delta and a time of 0.5.
    if (clock.lastSystemTime < 0.0) {
        clock.systemTime = 0.0;
        clock.systemDeltaTime = 0.0;
    } else {
        clock.systemDeltaTime = now - clock.lastSystemTime;
        clock.systemTime += clock.systemDeltaTime;
    }
    clock.lastSystemTime = now;
    if (engine::audio::AudioListener* listener = Listener()) {
        const Vector3 position = listener->GetTransform().Position();
        // Sent on only after a move, and once at the start, since a listener standing at the
        // default position would otherwise go unreported.
        if (!clock.hasListenerPosition || position != clock.listenerLastPosition) {
            clock.hasListenerPosition = true;
            clock.listenerLastPosition = position;
            ZorvSoundManager::SetListenerPosition(position);
        }
    }
}

void SoundsManager::OnApplicationPause(bool paused) {
    PauseAllSounds(paused, ApplicationPauseSource);
}

void SoundsManager::OnDestroy() {
    // No fade, and ahead of the base class's teardown. This also reaches objects placed under
    // other parents, which would not go with the manager.
    StopAllSounds(0.f);
    SingletonScenelet<SoundsManager>::OnDestroy();
}

// --- Items ---

std::shared_ptr<SoundItem> SoundsManager::GetAudioItem(const std::string& audioID) {
    // The index is rebuilt on each call, and the categories set up their items again. Play and
    // Stop therefore see categories and items changed since the last lookup, at the cost of
    // walking all of them.
    items.clear();
    for (const auto& category : AudioCategories) {
        if (!category) continue;
        category->Initialize(*this, category);
        for (const auto& item : category->AudioItems) {
            if (!item) continue;
            if (!items.emplace(item->Name, item).second)
                engine::Log::Error("Audio item '" + item->Name + "' of category '" + category->Name +
                                   "' is already defined: the first one is kept");
        }
    }
    auto it = items.find(audioID);
    return it == items.end() ? nullptr : it->second;
}

std::shared_ptr<SoundsCategory> SoundsManager::GetCategory(const std::string& categoryName) const {
    for (const auto& category : AudioCategories)
        if (category && category->Name == categoryName) return category;
    return nullptr;
}

void SoundsManager::SetCategoryVolume(const std::string& categoryName, float volume) {
    const auto category = GetCategory(categoryName);
    if (!category) {
        engine::Log::Warning("No audio category with name " + categoryName);
        return;
    }
    category->volume = volume;
    category->ApplyVolumeChange();
}

// An unknown category gives 0, the same value as a muted one; only the warning tells them apart. A
// known one gives its own volume, without its parents' factors.
float SoundsManager::GetCategoryVolume(const std::string& categoryName) {
    const auto category = GetCategory(categoryName);
    if (!category) {
        engine::Log::Warning("No audio category with name " + categoryName);
        return 0.f;
    }
    return category->volume;
}

// --- Playing ---

engine::audio::AudioListener* SoundsManager::Listener() {
    // An assigned listener takes precedence. Otherwise the current one is remembered and looked up
    // again once that reference is empty.
    if (AudioListenerReference) return AudioListenerReference.Get();
    if (!currentAudioListener) currentAudioListener = engine::audio::AudioListener::Current();
    return currentAudioListener.Get();
}

bool SoundsManager::ListenerPlayPosition(Vector3& position) {
    engine::audio::AudioListener* listener = Listener();
    if (!listener) {
        engine::Log::Warning("No AudioListener found in the scene");
        return false;
    }
    const Transform& t = listener->GetTransform();
    position = t.Position() + t.Forward();
    return true;
}

SoundObject* SoundsManager::Play(const std::string& audioID) {
    Vector3 position;
    if (!ListenerPlayPosition(position)) return nullptr;
    return Play(audioID, position, nullptr);
}

SoundObject* SoundsManager::Play(const std::string& audioID, Transform* parentObj) {
    // Without a parent the sound starts at the world origin, not near the listener as with the
    // overload that takes the name alone.
    return Play(audioID, parentObj ? parentObj->Position() : Vector3::Zero(), parentObj);
}

SoundObject* SoundsManager::Play(const std::string& audioID, const Vector3& pos) {
    return Play(audioID, pos, nullptr);
}

SoundObject* SoundsManager::Play(const std::string& audioID, float, const Vector3& worldPosition, Transform* parentObj,
                                 bool, bool) {
    return Play(audioID, worldPosition, parentObj);
}

SoundObject* SoundsManager::Play(const std::string& audioID, const Vector3& worldPosition, Transform* parentObj,
                                 float) {
    if (audioDisabled) return nullptr;
    const auto item = GetAudioItem(audioID);
    if (!item) {
        engine::Log::Warning("Audio item with name '" + audioID + "' does not exist");
        return nullptr;
    }
    // With a last play at 10.0 and an interval of 0.5, calls are refused until 10.5. A last time
    // of 0 counts as not played yet, so the limit does not apply.
    if (item->lastPlayedTime > 0.0 && SystemTime() < item->lastPlayedTime + item->MinTimeBetweenPlays) return nullptr;
    if (item->MaxInstanceCount > 0) {
        // An object already stopped and fading out no longer counts against the cap.
        std::vector<SoundObject*> playing;
        for (SoundObject* object : GetPlayingAudioObjects(audioID, false))
            if (!object->IsStopped()) playing.push_back(object);
        // At the cap, either the new play is refused or the object that started first makes room.
        // That one may still be fading while the new one starts.
        if (static_cast<int>(playing.size()) >= item->MaxInstanceCount) {
            if (item->SkipWhenExeeded) return nullptr;
            SoundObject* oldest = *std::min_element(playing.begin(), playing.end(), [](auto* a, auto* b) {
                return a->startPlayingTime < b->startPlayingTime;
            });
            oldest->Stop(oldest->subItem ? oldest->subItem->FadeOut : 0.f);
        }
    }
    if (item->SubItemPickMode != SoundPickSubItemMode::Simultaneously)
        return PlayAudioItem(item, worldPosition, parentObj);
    item->lastChosen = -1;
    SoundObject* first = PlayAudioItem(item, worldPosition, parentObj);
    // Four variants mean one started above and three by the routine. The caller gets only the
    // first object; the later ones can be found through the item's name.
    const int further = static_cast<int>(item->subItems.size()) - 1;
    if (further > 0)
        StartRoutine(
            PlayFurtherVariants(item, worldPosition, engine::Ref<Transform>(parentObj), parentObj != nullptr, further));
    return first;
}

// The arguments are passed by value because the routine goes on after Play has returned. hadParent
// tells a sound that never had a parent, which plays on, from one whose parent is gone by now,
// which is skipped.
engine::scene::Routine SoundsManager::PlayFurtherVariants(std::shared_ptr<SoundItem> item, Vector3 position,
                                                          engine::Ref<Transform> parent, bool hadParent, int count) {
    for (int i = 0; i < count; ++i) {
        // A negative delay means no wait between variants. Otherwise the wait also comes before
        // the first one played here, to keep it apart from the one Play started.
        if (item->delayBetweenSubItemsInSequence >= 0.f)
            co_await engine::scene::WaitSeconds(item->delayBetweenSubItemsInSequence);
        if (hadParent && !parent) continue;
        PlayAudioItem(item, position, parent.Get());
    }
}

SoundObject* SoundsManager::PlayAudioItem(const std::shared_ptr<SoundItem>& item, const Vector3& position,
                                          Transform* parent) {
    const auto chosen = item->ChooseSubItems();
    if (chosen.empty()) return nullptr;
    // Stamped as soon as a choice is made, even if the chosen variants then turn out silent or
    // lack a template, so the minimum interval counts from the attempt.
    item->lastPlayedTime = SystemTime();
    SoundObject* last = nullptr;
    for (const auto& subItem : chosen) last = PlayAudioSubItem(subItem, item, position, parent);
    return last;
}

SoundObject* SoundsManager::PlayAudioSubItem(const std::shared_ptr<SoundSubItem>& subItem,
                                             const std::shared_ptr<SoundItem>& item, const Vector3& position,
                                             Transform* parent) {
    const auto category = item->Category();
    const SoundClipType type = subItem->SubItemType();
    SoundObject* blueprint = nullptr;
    switch (type) {
        case SoundClipType::Clip:
            blueprint = SimpleSoundBlueprint.Get();
            break;
        case SoundClipType::StreamingClip:
            blueprint = StreamingSoundBlueprint.Get();
            break;
        case SoundClipType::Native:
            blueprint = NativeSoundBlueprint.Get();
            break;
        case SoundClipType::Unknown:
            break;
    }
    // Reached for an unknown clip type as well as for a template that was not assigned.
    if (!blueprint) {
        engine::Log::Error("missing blueprint for sound : " + (category ? category->Name : std::string()) + "/" +
                           item->Name + "   with type : " + ToString(type));
        engine::Log::Error(subItem->FullPath());
        return nullptr;
    }

    float volume = subItem->Volume;
    // Clamped only when a spread is set: 0.9 with a spread of 0.2 could reach 1.1 and is held at
    // 1.
    if (subItem->RandomVolume != 0.f) volume = std::clamp(volume + RandomSpread(subItem->RandomVolume), 0.f, 1.f);
    // Holds the factors above the variant: a main volume of 0.8, a category total of 0.5 and an
    // item volume of 0.5 give 0.2. A missing category counts as 1.
    const float master = mainVolume * (category ? category->VolumeTotal() : 1.f) * item->Volume;
    // Tested before an object is taken from the pool, so a silent variant does not use one up.
    if (!PlayWithZeroVolume && volume * master <= 0.f) return nullptr;

    // The most specific settings win: the item's over the category's, and those over the manager's
    // default. Overrides of parent categories are not looked at.
    const SoundObject* settings = SoundSettings.Get();
    if (category && category->SoundSettingsOverride) settings = category->SoundSettingsOverride.Get();
    if (item->SoundSettingsOverride) settings = item->SoundSettingsOverride.Get();

    SoundObject* object = TakeSoundObject(*blueprint, position, parent);
    if (!object) return nullptr;
    object->GetSceneObject().SetName("SoundObject:" + subItem->Name());

    object->ApplySubItem(subItem);
    if (settings) object->ApplySettings(*settings);
    // These setters follow ApplySettings so that the item and the variant have the last word on
    // values the settings may carry too.
    if (item->overrideAudioSourceSettings) {
        object->SetMinDistance(item->audioSource_MinDistance);
        object->SetMaxDistance(item->audioSource_MaxDistance);
    }
    object->SetVolume(volume);
    object->SetMasterVolume(master);
    object->SetLoop(item->Loop == SoundLoopMode::LoopSubitem);
    object->SetPan(subItem->Pan2D);
    float pitch = SoundUtility::TransformPitch(subItem->PitchShift);
    // The random part is converted on its own and multiplied in, so it scales the variant's pitch
    // rather than adding to it.
    if (subItem->RandomPitch != 0.f) pitch *= SoundUtility::TransformPitch(RandomSpread(subItem->RandomPitch));
    object->SetPitch(pitch);

    // A random part of up to 0.3, a variant delay of 0.2 and an item delay of 0.5 give a total
    // between 0.7 and 1.0.
    float delay = subItem->RandomDelay > 0.f ? engine::Random::Range(0.f, subItem->RandomDelay) : 0.f;
    delay += subItem->Delay + item->Delay;
    object->Play(delay, subItem->FadeIn);
    return object;
}

// Objects stay under a parent (the manager at least), so the item's DestroyOnLoad changes nothing:
// they go with that parent.
SoundObject* SoundsManager::TakeSoundObject(SoundObject& blueprint, const Vector3& position, Transform* parent) {
    engine::scene::SceneObject& copy = General::Obsolete::ObjectPoolHelper::Clone(blueprint.GetSceneObject(), true);
    copy.GetTransform().SetPositionAndRotation(position, engine::Quaternion::Identity());
    copy.GetTransform().SetParent(parent ? parent : &GetTransform());
    auto* object = copy.GetComponent<SoundObject>();
    if (!object) {
        engine::Log::Error("Sound template '" + blueprint.Name() + "' carries no sound object");
        // The clone is already in the scene at this point and would stay behind as a stray object.
        engine::scene::Destroy(&copy);
        return nullptr;
    }
    // What a pooled object kept from its previous play.
    object->IsMusic = false;
    object->onStopCallback = nullptr;
    object->totalPlayingTime = 0.f;
    return object;
}

// --- Music ---

SoundObject* SoundsManager::PlayMusic(const std::string& audioID) {
    return PlayMusic(audioID, 1.f, 0.f, 0.f);
}

SoundObject* SoundsManager::PlayMusic(const std::string& audioID, float, float, float) {
    Vector3 position;
    // Checked before the old music is stopped, so a missing listener leaves it playing.
    if (!ListenerPlayPosition(position)) return nullptr;
    if (SoundObject* music = currentMusic.Get(); music && music->IsPlaying())
        music->Stop(music->subItem ? music->subItem->FadeOut : 0.f);
    SoundObject* object = Play(audioID, position, nullptr);
    // Takes null as well: if Play refuses the item, no music is current, although the old track
    // has already been told to stop.
    currentMusic = object;
    if (object) object->IsMusic = true;
    return object;
}

bool SoundsManager::StopMusic(float fadeOut) {
    SoundObject* music = currentMusic.Get();
    if (!music) return false;
    music->Stop(fadeOut);
    // Forgotten at once, even if the object is still fading out; from here on the other music
    // calls no longer find it.
    currentMusic.Reset();
    return true;
}

bool SoundsManager::PauseMusic(float fadeOut) {
    SoundObject* music = currentMusic.Get();
    if (!music) return false;
    music->Pause(true, "", fadeOut);
    return true;
}

bool SoundsManager::UnpauseMusic(float) {
    SoundObject* music = currentMusic.Get();
    if (!music || !music->IsPaused()) return false;
    music->Pause(false, "", 0.f);
    return true;
}

bool SoundsManager::IsMusicPaused() const {
    const SoundObject* music = currentMusic.Get();
    return music && music->IsPaused();
}

// --- Stop, pause, lists ---

std::vector<SoundObject*> SoundsManager::GetPlayingAudioObjects(const std::string& soundID, bool includePausedAudio) {
    // A separate list, so callers can stop or pause its objects without looping over the live
    // collection itself. The pointers own nothing, so the list is meant for the current call and
    // not for keeping.
    std::vector<SoundObject*> out;
    for (SoundObject* object : SoundObject::LiveObjects()) {
        if (!object->IsPlaying() && !(includePausedAudio && object->IsPaused())) continue;
        if (!soundID.empty() && object->SoundID() != soundID) continue;
        out.push_back(object);
    }
    return out;
}

bool SoundsManager::IsPlaying(const std::string& audioID) {
    return !GetPlayingAudioObjects(audioID, false).empty();
}

std::vector<std::string> SoundsManager::GetUsedAudioClipNames() {
    // The streaming buffer reads these names to decide which clips stay loaded. Paused objects are
    // included because they need their clip again on resuming.
    std::vector<std::string> names;
    for (SoundObject* object : GetPlayingAudioObjects("", true))
        if (dynamic_cast<StreamingSoundObject*>(object) && object->subItem) names.push_back(object->subItem->Name());
    return names;
}

bool SoundsManager::Stop(const std::string& audioID, float fadeOut) {
    return Stop(audioID, nullptr, fadeOut);
}

bool SoundsManager::Stop(const std::string& audioID, Transform* parentTransform, float fadeOut) {
    if (!GetAudioItem(audioID)) {
        engine::Log::Warning("Audio item with name '" + audioID + "' does not exist");
        return false;
    }
    bool any = false;
    for (SoundObject* object : GetPlayingAudioObjects(audioID, false)) {
        // Only a direct parent matches; an object deeper in the hierarchy is left alone. A null
        // parent lets objects under any parent through.
        if (parentTransform && object->GetTransform().Parent() != parentTransform) continue;
        object->Stop(fadeOut);
        any = true;
    }
    return any;
}

void SoundsManager::StopAllSounds(float fadeOut) {
    for (SoundObject* object : GetPlayingAudioObjects("", true)) object->Stop(fadeOut);
}

void SoundsManager::PauseAllSounds(bool isPaused, const std::string& pauseSource) {
    // Paused objects have to be included, or a call that resumes would not find them.
    for (SoundObject* object : GetPlayingAudioObjects("", true)) object->Pause(isPaused, pauseSource, 0.f);
}

void SoundsManager::PauseCategory(const std::string& categoryName, const std::string& pauseSource) {
    const auto category = GetCategory(categoryName);
    if (!category) {
        engine::Log::Warning("No audio category with name " + categoryName);
        return;
    }
    for (SoundObject* object : GetPlayingAudioObjects("", false)) {
        // Goes from the object to its variant, item and category. If one of these links is empty,
        // the object belongs to no category and keeps playing.
        const auto item = object->subItem ? object->subItem->OwningItem() : nullptr;
        const auto owner = item ? item->Category() : nullptr;
        if (owner && owner->IsInside(*category)) object->Pause(true, pauseSource, 0.f);
    }
}

void SoundsManager::SetVolume(float value) {
    mainVolume = value;
    for (SoundObject* object : GetPlayingAudioObjects("", true)) object->SetMasterVolume(value);
}

void SoundsManager::SetDisableAudio(bool value) {
    // An unchanged value returns early, so the pause or resume is passed on once per change.
    if (audioDisabled == value) return;
    audioDisabled = value;
    PauseAllSounds(value, DisableAudioPauseSource);
}

// The streaming buffer is not among the registered fields; OnWake finds or adds it.
ENGINE_REGISTER_TYPE(SoundsManager) {
    r.Name("Modules.Obsolete.Sound.SoundsManager")
        .Base<engine::scene::Component>()
        .Field("AudioListenerReference", &SoundsManager::AudioListenerReference)
        .Field("AudioCategories", &SoundsManager::AudioCategories)
        .Field("SoundSettings", &SoundsManager::SoundSettings)
        .Field("SimpleSoundBlueprint", &SoundsManager::SimpleSoundBlueprint)
        .Field("NativeSoundBlueprint", &SoundsManager::NativeSoundBlueprint)
        .Field("StreamingSoundBlueprint", &SoundsManager::StreamingSoundBlueprint)
        .Field("Persistent", &SoundsManager::Persistent)
        .Field("UnloadAudioClipsOnDestroy", &SoundsManager::UnloadAudioClipsOnDestroy)
        .Field("UsePooledAudioObjects", &SoundsManager::UsePooledAudioObjects)
        .Field("PlayWithZeroVolume", &SoundsManager::PlayWithZeroVolume);
}

}  // namespace Modules::Obsolete::Sound
