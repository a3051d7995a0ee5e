#pragma once
// One level icon of the menu's day row: done, just done (its check still to play), current or locked,
// with its appear bounce and idle pulse, and the sprite that announces the level's kind, its mechanic,
// the meta feature that follows it or the reward item.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Remapper.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "foundation/Abstraction/RewardedVideoSettings.h"
#include "services/Data/Levels/LevelTypes.h"

enum class MenuBarMetaMechanicsType {
    None = 0,
    MetaShop = 1,
    PowerMeter = 2,
    RewardItem = 3,
    Roulette = 4,
    Builder = 5
};
ENGINE_DECLARE_TYPE(MenuBarMetaMechanicsType);

class MenuProgressLevelItem : public engine::content::SerializedComponent<MenuProgressLevelItem> {
public:
    using Sprite = std::shared_ptr<engine::render::Sprite>;

    struct LevelState {
        enum class State { None = 0, Done = 1, RecentlyDone = 2, InProgress = 3, Locked = 4 };

        // States outside Done..Locked change nothing.
        void SetState(State state);
        // With isBlink and no running pulse: the endless pulse of `stateRoot`, owned by `owner`. Without
        // isBlink and a running pulse: the pulse stops and the scale returns to one.
        void StartIdleBounce(bool isBlink, float delay, const engine::Owner& owner);
        void KillSequence();
        bool IsPulsing() const { return movementSequence.IsActive(); }

        engine::Ref<engine::scene::SceneObject> stateRoot;
        engine::Ref<engine::scene::SceneObject> levelDoneImageBack;
        engine::Ref<engine::scene::SceneObject> checkImage;
        engine::Ref<engine::ui::Image> contentImage;
        engine::anim::AnimationCurve bounceCurve;
        float animScale = 1.15f;
        float scaleDuration = 0.4f;
        engine::tween::Sequence movementSequence;
    };

    MenuProgressLevelItem() = default;
    // Copies only the authored part of the level state.
    MenuProgressLevelItem(const MenuProgressLevelItem& other)
        : SerializedComponent(other),
          levelState(CopyAuthored(other.levelState)),
          levelsImages(other.levelsImages),
          mechanicsImages(other.mechanicsImages),
          metaFeaturesImages(other.metaFeaturesImages) {}

    void Initialize(int levelIndex, int levelInGroup);
    LevelState::State GetState(int levelIndex) const;
    // The plan's entry for the 0-based level: the main array while it lasts, then the loop. An empty
    // loop past the main array, or a negative level, gives None.
    static Modules::General::Abstraction::RewardedVideoShowingAdsState CalculateRewardedState(
        const Modules::General::Abstraction::AbTestRvSettings& settings, int level);
    // The 0-based level whose icon announces the reward item (from the single chest's plan).
    static int RewardItemLevel();
    LevelState::State CurrentState() const { return currentState; }
    // The level state's parts point into the copy too.
    void RemapReferences(engine::scene::Remapper& remapper) override;

    LevelState levelState;
    engine::content::SerializedDictionary<LevelContentType, Sprite> levelsImages;
    engine::content::SerializedDictionary<SpecialMechanicsType, Sprite> mechanicsImages;
    engine::content::SerializedDictionary<MenuBarMetaMechanicsType, Sprite> metaFeaturesImages;

protected:
    void OnDisable() override { levelState.KillSequence(); }
    void OnDestroy() override;

private:
    static LevelState CopyAuthored(const LevelState& other);
    void Appear(LevelState::State state, float bounceSize);
    Sprite ChooseSprite(int levelIndex) const;

    LevelState::State currentState = LevelState::State::None;
};

ENGINE_DECLARE_TYPE(MenuProgressLevelItem::LevelState);
ENGINE_DECLARE_TYPE(MenuProgressLevelItem::LevelState::State);
ENGINE_DECLARE_TYPE(MenuProgressLevelItem);
