/*
 * Shows an emotion by handing the face's renderers to the settings of the character's type, which
 * paint it and return the animations to keep running. OnUpdate then advances those animations
 * until the next ShowEmotion or a disable clears them.
 */
#include "level/Characters/CharacterEmotionsController.h"

#include "engine/core/base/Time.h"
#include "engine/scene/Remapper.h"
#include "level/Characters/Character.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Characters {

ENGINE_REGISTER_TYPE(CharacterEmotionsController) {
    using C = CharacterEmotionsController;
    r.Name("Sprocklet.Characters.CharacterEmotionsController").Base<engine::scene::Component>().Constructor<>();
    // Character refers to this component through ICharacterEmotions, so the interface is
    // registered along with the class.
    r.Interface<ICharacterEmotions>();
    r.Field("character", &C::character).Field("characterType", &C::characterType);
    r.Field("emotionsObjects", &C::emotionsObjects);
}

std::shared_ptr<CharacterEmotionsSettings> CharacterEmotionsController::Settings() {
    // The first settings found, or those given to SetSettings, are kept even if the type changes
    // later. A failed lookup leaves the pointer null, so the next call tries again.
    if (emotionsSettings) return emotionsSettings;
    const Character* owner = character.Get();
    const ::CharacterType type = owner ? owner->GetCharacterType() : characterType;
    if (auto data = Sprocklet::Data::DataHub::Instance()->Characters())
        emotionsSettings = data->GetEmotionSettingsByCharacter<CharacterEmotionsSettings>(type);
    return emotionsSettings;
}

void CharacterEmotionsController::ShowEmotion(EmotionType emotion) {
    // Cleared before the settings check, so the old emotion stops cycling even when no new one can
    // be shown; the textures already painted stay.
    playingAnimations.clear();
    auto settings = Settings();
    if (!settings) return;
    CharacterEmotionsSettings::PartRenderers parts;
    for (const auto& [part, renderers] : emotionsObjects) parts[part] = renderers;
    playingAnimations = settings->SetSettingsByAnimationType(emotion, parts);
}

void CharacterEmotionsController::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    for (auto& animation : playingAnimations) {
        animation.Update(dt);
        // SwitchImage restarts the timer, and an animation switches at most once per update, so a
        // long frame does not skip through several images.
        if (!animation.IsPlaying()) animation.SwitchImage();
    }
}

void CharacterEmotionsController::OnDisable() {
    // Enabling the component again does not bring the animations back; that takes another
    // ShowEmotion.
    playingAnimations.clear();
}

// The face parts' renderers sit in a dictionary, which the registered-field remap does not reach.
void CharacterEmotionsController::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    for (auto part : emotionsObjects.Keys()) {
        CharacterEmotionsSettings::Renderers renderers;
        emotionsObjects.TryGetValue(part, renderers);
        remapper.Remap(renderers);
        // The list was remapped in a local copy, so without storing it back the dictionary would
        // keep the old renderers.
        emotionsObjects.Set(part, renderers);
    }
}

}  // namespace Sprocklet::Characters
