/*
 * Drives the icon of one level within a group of levels. Initialize derives a state from the
 * player's position in the group, sets the images for it, picks a sprite for levels not yet done
 * and schedules Appear, which bounces the icon and leaves the current level pulsing. ChooseSprite
 * layers candidate images, later rules replacing earlier ones, and asks the reward schedules which
 * features fall on the level. Level and player data come from services looked up when needed, with
 * a fallback when one is missing. Delayed work holds a Ref to the item, and OnDestroy cancels the
 * scheduled call.
 */
#include "screens/Gui/Menu/MenuProgressLevelItem.h"

#include "engine/core/base/Log.h"
#include "engine/core/text/TimeSpan.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Abstraction/RewardSettingsFactory.h"
#include "foundation/General/Services.h"
#include "foundation/Scheduling/Scheduler.h"
#include "level/Game/GameManager.h"
#include "meta/Chests/ChestRewardLists.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Roulette/RouletteService.h"
#include "screens/Gui/Menu/MenuRewardSchedules.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IBuilderProgress.h"

using Modules::General::Abstraction::AbTestRvSettings;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Modules::General::Abstraction::RewardSettingsFactory;
using State = MenuProgressLevelItem::LevelState::State;

ENGINE_REGISTER_TYPE(MenuBarMetaMechanicsType) {
    using enum MenuBarMetaMechanicsType;
    r.Name("MenuBarMetaMechanicsType");
    r.Value("None", None).Value("MetaShop", MetaShop).Value("PowerMeter", PowerMeter);
    r.Value("RewardItem", RewardItem).Value("Roulette", Roulette).Value("Builder", Builder);
}

ENGINE_REGISTER_TYPE(MenuProgressLevelItem::LevelState::State) {
    r.Name("MenuProgressLevelItem.LevelState.State");
    r.Value("None", State::None).Value("Done", State::Done).Value("RecentlyDone", State::RecentlyDone);
    r.Value("InProgress", State::InProgress).Value("Locked", State::Locked);
}

ENGINE_REGISTER_TYPE(MenuProgressLevelItem::LevelState) {
    using S = MenuProgressLevelItem::LevelState;
    r.Name("MenuProgressLevelItem.LevelState");
    r.Field("stateRoot", &S::stateRoot)
        .Field("levelDoneImageBack", &S::levelDoneImageBack)
        .Field("checkImage", &S::checkImage)
        .Field("contentImage", &S::contentImage)
        .Field("bounceCurve", &S::bounceCurve)
        .Field("animScale", &S::animScale)
        .Field("scaleDuration", &S::scaleDuration);
}

ENGINE_REGISTER_TYPE(MenuProgressLevelItem) {
    r.Name("MenuProgressLevelItem").Base<engine::scene::Component>();
    r.Field("levelState", &MenuProgressLevelItem::levelState)
        .Field("levelsImages", &MenuProgressLevelItem::levelsImages)
        .Field("mechanicsImages", &MenuProgressLevelItem::mechanicsImages)
        .Field("metaFeaturesImages", &MenuProgressLevelItem::metaFeaturesImages);
}

namespace {
void SetShown(const engine::Ref<engine::scene::SceneObject>& ref, bool shown) {
    if (auto* object = ref.Get()) object->SetActive(shown);
}

// The root's switches, or their defaults when no game root runs.
Sprocklet::Game::GameManager::GameplaySettings Gameplay() {
    auto* root = Sprocklet::Game::GameManager::InstanceIfExist();
    return root ? root->gameplaySettings : Sprocklet::Game::GameManager::GameplaySettings{};
}

bool IsOn(const AbTestRvSettings& settings, int level) {
    return MenuProgressLevelItem::CalculateRewardedState(settings, level) != RewardedVideoShowingAdsState::None;
}

// An exception counts as everything received, which keeps the MetaShop icon off the menu; a
// missing database counts as not everything received.
bool AreAllItemsReceived() {
    auto database = std::dynamic_pointer_cast<Sprocklet::Meta::CustomContentDatabase>(
        Modules::General::Services::GetService<Modules::UiKit::IContentDatabase>());
    try {
        return database && database->IsAllItemsReceived();
    } catch (const engine::Exception& e) {
        engine::Log::Error(std::string("Menu icon: the content database cannot tell what is received: ") + e.what());
        return true;
    }
}

int NextBuilderUnlockPrice() {
    auto builder = Modules::General::Services::GetService<Modules::UiKit::Builder::IBuilderProgress>();
    return builder ? builder->GetNextUnlockPrice() : -1;
}
}  // namespace

// RecentlyDone differs from Done in the check mark alone: it starts hidden because Appear scales
// it in. None and unknown values leave the images as they were.
void MenuProgressLevelItem::LevelState::SetState(State state) {
    switch (state) {
        case State::Done:
        case State::RecentlyDone:
            if (auto* image = contentImage.Get()) image->GetSceneObject().SetActive(false);
            SetShown(levelDoneImageBack, true);
            SetShown(checkImage, state == State::Done);
            break;
        case State::InProgress:
        case State::Locked:
            if (auto* image = contentImage.Get()) image->GetSceneObject().SetActive(true);
            SetShown(levelDoneImageBack, false);
            SetShown(checkImage, false);
            break;
        default:
            break;
    }
}

// Starts the endless pulse only when none is active and stops it only when one is, so a repeated
// call with the same flag changes nothing. Stopping also puts the scale back to 1, since the pulse
// can be cut at any point.
void MenuProgressLevelItem::LevelState::StartIdleBounce(bool isBlink, float delay, const engine::Owner& owner) {
    if (isBlink && !movementSequence.IsActive()) {
        auto* root = stateRoot.Get();
        if (!root) return;
        auto& transform = root->GetTransform();
        movementSequence = engine::tween::NewSequence(owner);
        movementSequence.AppendInterval(delay);
        for (int i = 0; i < 2; ++i) {
            auto pulse = engine::tween::Scale(transform, animScale, scaleDuration);
            if (bounceCurve.Length() > 0) pulse.SetEase(bounceCurve);
            movementSequence.Append(pulse);
        }
        movementSequence.AppendInterval(0.9f);
        // The whole sequence repeats, the opening delay included: with a delay of 0.75 and a
        // scaleDuration of 0.3, one round lasts 0.75 + 2 * 0.3 + 0.9 = 2.25.
        movementSequence.SetLoops(-1, engine::tween::LoopType::Restart);
    } else if (!isBlink && movementSequence.IsActive()) {
        KillSequence();
        if (auto* root = stateRoot.Get()) root->GetTransform().SetLocalScale(engine::Vector3(1.f, 1.f, 1.f));
    }
}

void MenuProgressLevelItem::LevelState::KillSequence() {
    movementSequence.Kill();
    movementSequence = {};
}

// The copy gets an empty handle; sharing the source's sequence would let one item's KillSequence
// stop the other's pulse.
MenuProgressLevelItem::LevelState MenuProgressLevelItem::CopyAuthored(const LevelState& other) {
    LevelState copy = other;
    copy.movementSequence = {};
    return copy;
}

// The references inside levelState are remapped one by one here; a new Ref field in LevelState
// needs a line of its own, or a clone could go on pointing at the template's object.
void MenuProgressLevelItem::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    remapper.Remap(levelState.stateRoot);
    remapper.Remap(levelState.levelDoneImageBack);
    remapper.Remap(levelState.checkImage);
    remapper.Remap(levelState.contentImage);
}

// The bounce made in Appear has this transform as its target, so it is killed by target, while the
// idle pulse is ended through its handle. Unscheduling drops an Appear whose delay has not yet run
// out.
void MenuProgressLevelItem::OnDestroy() {
    levelState.KillSequence();
    engine::tween::Kill(&GetTransform());
    if (auto scheduler = Modules::General::Scheduler::InstanceIfExist())
        scheduler->UnscheduleAllMethodForTarget(Modules::General::SchedulerTarget(this));
}

// With a current index of 3, index 4 is Locked, 3 is InProgress, 2 is RecentlyDone until the menu
// animation has been shown, and 1 is Done. The RecentlyDone test has to come first, because the
// plain comparison would also match index 2. Without a level service the current index is taken as
// 0.
State MenuProgressLevelItem::GetState(int levelIndex) const {
    auto levels = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ILevelService>();
    auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
    const int current = levels ? levels->CurrentLevelIndexInGroup() : 0;
    if (current - levelIndex == 1 && player && !player->WasMenuAnimationShown()) return State::RecentlyDone;
    if (levelIndex < current) return State::Done;
    if (levelIndex > current) return State::Locked;
    return State::InProgress;
}

// With 5 main entries and 3 loop entries, level 4 reads main[4], level 7 reads loop[(7 - 5) % 3],
// which is loop[2], and level 8 starts over at loop[0]. A negative level gives None before it can
// be cast to a huge index.
RewardedVideoShowingAdsState MenuProgressLevelItem::CalculateRewardedState(const AbTestRvSettings& settings,
                                                                           int level) {
    if (level < 0) return RewardedVideoShowingAdsState::None;
    const auto& main = settings.RewardedMain;
    const auto& loop = settings.RewardedLoop;
    if (static_cast<size_t>(level) < main.size()) return main[static_cast<size_t>(level)];
    // Past the main array an empty loop has nothing to give: the ad manager's own rule.
    if (loop.empty()) return RewardedVideoShowingAdsState::None;
    return loop[(static_cast<size_t>(level) - main.size()) % loop.size()];
}

// k is the position of the last "DefaultPets" list, or 0 if there is none. The walk stops at the
// main entry that is number k, counted from 0, among those that are not None. With k = 1 and main
// holding None, on, None, on, it stops at index 3 and returns 4. If there are too few such entries
// the last index is used, and an empty main gives 0.
int MenuProgressLevelItem::RewardItemLevel() {
    const auto& lists = Sprocklet::Meta::ChestRewardLists::DefaultLists();
    int k = 0;
    for (size_t i = 0; i < lists.size(); ++i)
        if (lists[i] == "DefaultPets") k = static_cast<int>(i);
    const auto main =
        Sprocklet::Gui::RewardedSchedule("SingleChestReward", RewardSettingsFactory::CreateSingleChest()).RewardedMain;
    if (main.empty()) return 0;
    int counted = -1;
    size_t index = 0;
    for (; index < main.size(); ++index) {
        if (main[index] != RewardedVideoShowingAdsState::None) ++counted;
        if (counted == k) break;
    }
    if (index == main.size()) index = main.size() - 1;
    return static_cast<int>(index) + 1;
}

void MenuProgressLevelItem::Initialize(int levelIndex, int levelInGroup) {
    const State state = GetState(levelIndex);
    currentState = state;
    levelState.SetState(state);
    if (state == State::Done || state == State::RecentlyDone || state == State::InProgress) {
        const bool current = state == State::InProgress;
        const float bounceSize = current ? 1.3f : 1.15f;
        // Icons further along the group start later, and the + 1 keeps the divisor above zero for
        // a group size of 0. For index 2 with levelInGroup 4 the delay is 2 / 5 * 1 + 0.6 = 1.0
        // for the current level and 2 / 5 * 0.65 + 0.6 = 0.86 for a done one.
        const float delay =
            static_cast<float>(levelIndex) / static_cast<float>(levelInGroup + 1) * (current ? 1.f : 0.65f) + 0.6f;
        engine::Ref<MenuProgressLevelItem> self(this);
        Modules::General::Scheduler::Instance()->CallMethodWithDelay(
            Modules::General::SchedulerTarget(this), engine::Delegate<void()>([self, state, bounceSize] {
                if (auto* item = self.Get()) item->Appear(state, bounceSize);
            }),
            delay, false);
    }
    if (state == State::InProgress || state == State::Locked)
        if (auto* image = levelState.contentImage.Get()) image->SetSprite(ChooseSprite(levelIndex));
}

void MenuProgressLevelItem::Appear(State state, float bounceSize) {
    engine::Ref<MenuProgressLevelItem> self(this);
    if (state == State::RecentlyDone) {
        engine::tween::DelayedCall(
            GetOwner(), 0.2f,
            [self] {
                auto* item = self.Get();
                auto* check = item ? item->levelState.checkImage.Get() : nullptr;
                if (!check) return;
                check->SetActive(true);
                auto& transform = check->GetTransform();
                transform.SetLocalScale(engine::Vector3(0.f, 0.f, 0.f));
                engine::tween::Scale(transform, 1.f, 0.4f).SetEase(engine::tween::Ease::OutBack).OnComplete([] {
                    // The flag is written only when the check mark has finished growing; GetState
                    // can return RecentlyDone until then and Done afterwards, so the reveal is not
                    // repeated.
                    if (auto player =
                            Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>())
                        player->SetWasMenuAnimationShown(true);
                });
            },
            true);
    } else if (state == State::InProgress) {
        engine::tween::DelayedCall(
            GetOwner(), 0.2f,
            [self] {
                auto* item = self.Get();
                if (!item) return;
                if (auto vibration = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IVibrationService>())
                    vibration->PlayVibration(Vexo::Services::HapticType::LightImpact);
                if (auto* particles = item->GetComponentInChildren<engine::render::ParticleSystem>()) particles->Play();
            },
            true);
    }
    auto& transform = GetTransform();
    auto bounce = engine::tween::NewSequence(GetOwner());
    bounce.SetTarget(&transform);
    bounce.AppendInterval(0.15f);
    bounce.Append(engine::tween::Scale(transform, bounceSize, 0.35f).SetEase(engine::tween::Ease::InOutSine));
    bounce.Append(engine::tween::Scale(transform, 1.f, 0.25f).SetEase(engine::tween::Ease::InOutSine));
    bounce.AppendCallback([self, state] {
        if (auto* item = self.Get())
            item->levelState.StartIdleBounce(state == State::InProgress, 0.75f, item->GetOwner());
    });
}

// The last match wins: the image for the level's type, then one meta feature, then the special
// mechanic, then the reward item. Dungeon, Thief and the first level of the group return early
// with their type's image.
MenuProgressLevelItem::Sprite MenuProgressLevelItem::ChooseSprite(int levelIndex) const {
    auto levels = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ILevelService>();
    if (!levels) return nullptr;
    const auto& order = levels->CurrentLevelsOrderInGroup();
    if (levelIndex < 0 || static_cast<size_t>(levelIndex) >= order.size()) {
        engine::Log::Error("Menu icon: the group's play order has no level " + std::to_string(levelIndex) + ".");
        return nullptr;
    }
    const auto& level = order[static_cast<size_t>(levelIndex)];
    Sprite sprite;
    levelsImages.TryGetValue(level.levelSpecialType, sprite);
    if (level.levelSpecialType == LevelContentType::Dungeon || level.levelSpecialType == LevelContentType::Thief ||
        levelIndex == 0)
        return sprite;

    auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
    const int playerLevel = player ? player->CurrentLevel() : 1;
    // Shifts the player's level by the distance from the current icon: with playerLevel 12, a
    // current index of 2 and levelIndex 4, L is 12 + 4 - 2 - 1 = 13. The current icon itself gets
    // 11, one below playerLevel.
    const int L = playerLevel + levelIndex - levels->CurrentLevelIndexInGroup() - 1;
    // The lookup goes into a local, so a feature with no image keeps the sprite chosen before.
    auto take = [this, &sprite](MenuBarMetaMechanicsType type) {
        Sprite found;
        if (metaFeaturesImages.TryGetValue(type, found)) sprite = found;
    };
    if (Gameplay().shouldShowMetaFeaturesInMenu) {
        // At most one feature is taken, in the order Roulette, MetaShop, Builder; one that is
        // scheduled but not available passes the turn to the next.
        if (IsOn(Sprocklet::Gui::RewardedSchedule("RouletteReward", RewardSettingsFactory::CreateRewardRoulette()),
                 L) &&
            Modules::UiKit::RouletteService::IsRouletteAvailable(engine::TimeSpan::FromHours(12)))
            take(MenuBarMetaMechanicsType::Roulette);
        else if (IsOn(Sprocklet::Gui::RewardedSchedule("ThreeItemShopReward", RewardSettingsFactory::CreateMetaShop()),
                      L) &&
                 !AreAllItemsReceived())
            take(MenuBarMetaMechanicsType::MetaShop);
        else if (IsOn(Sprocklet::Gui::RewardedSchedule("BuilderUnlock",
                                                       RewardSettingsFactory::CreateUnlockBuilderReward()),
                      L) &&
                 NextBuilderUnlockPrice() != -1)
            take(MenuBarMetaMechanicsType::Builder);
    }
    // When levels are on repeat, Sand alone can change the icon; otherwise any mechanic but None
    // and Mud can, provided it has an image.
    const auto mechanic = level.specialMechanicsType;
    if (mechanic != SpecialMechanicsType::None &&
        (levels->AreLevelsOnRepeat() ? mechanic == SpecialMechanicsType::Sand
                                     : mechanic != SpecialMechanicsType::Mud)) {
        Sprite found;
        if (mechanicsImages.TryGetValue(mechanic, found)) sprite = found;
    }
    if (L == RewardItemLevel()) take(MenuBarMetaMechanicsType::RewardItem);
    return sprite;
}
