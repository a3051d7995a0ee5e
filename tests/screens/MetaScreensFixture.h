#pragma once
// The game's three-item shop and power meter over a UI root built in code: in-memory preferences, a
// seeded random source, a content database and rewards pool in code (each id a plumber skin item), a
// popup "Unlock" that keeps the settings it was shown with, a sound manager that records the keys it
// plays, and the screens' templates made in code with the meta-characters controller of their scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PopupRootFixture.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/widgets/Button.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "meta/ThreeItemShop/ThreeItemShopRewardSlot.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "screens/PowerMeter/CustomPowerMeterController.h"
#include "screens/PowerMeter/MyPowerMeterScreen.h"
#include "screens/ThreeItemShop/CustomThreeItemShopView.h"
#include "screens/ThreeItemShop/MetaCharactersController.h"
#include "screens/ThreeItemShop/MyThreeItemsShopScreen.h"
#include "services/Events/CurrencyEvents.h"
#include "services/Events/IGameEventService.h"
#include "services/Hub/ServicesHub.h"
#include "tests/ui/UiServiceFakes.h"
#include "ui/UiKit/Items/UiPopup.h"

namespace screenstest {

using Modules::UiKit::Rewards::Reward;
using Modules::UiKit::Rewards::RewardInfo;
using Sprocklet::Upgrade::PlumberSkinType;

// The popup "Unlock" as the reward screens use it: it keeps its settings; Close hides it and runs
// their hide callback, as the real popup does once it has hidden.
class KeptUnlockPopup : public engine::content::SerializedComponent<KeptUnlockPopup, Modules::UiKit::UiPopup> {
public:
    std::shared_ptr<Modules::UiKit::IPopupUnlockSettings> kept;
    int shows = 0;
    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override {
        UiPopup::Initialize(settings, std::move(stateEvents));
        kept = std::dynamic_pointer_cast<Modules::UiKit::IPopupUnlockSettings>(settings);
        ++shows;
    }
};
ENGINE_REGISTER_TYPE_INLINE(KeptUnlockPopup) {
    r.Name("ScreensTest.KeptUnlockPopup").Base<Modules::UiKit::UiPopup>().Constructor<>();
}

// Plays record their key; nothing is loaded.
class KeySounds : public uitest::RecordingSoundManager {
public:
    std::vector<std::string> played;
    Modules::General::Abstraction::AudioHandle AddSoundAndPlay(const std::string& key, Clip, FinishCallback) override {
        played.push_back(key);
        return {};
    }
};
ENGINE_REGISTER_TYPE_INLINE(KeySounds) {
    r.Name("ScreensTest.KeySounds").Interface<Modules::General::Abstraction::ISoundManager>();
}

using ListSpec = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The six lists the game hands out, each with one plumber skin.
inline ListSpec SixLists() {
    return {{"DefaultPlumbers", {"Mario"}},       {"DefaultConnectors", {"Chemist"}}, {"DefaultPets", {"Homeless"}},
            {"PremiumPlumbers", {"PlumberGirl"}}, {"PremiumConnectors", {"Ninja"}},   {"PremiumPets", {"Robber"}}};
}

// The six lists plus the shop's empty slot lists.
inline ListSpec ShopLists() {
    ListSpec lists = SixLists();
    for (const char* type : {"Plumbers", "Connectors", "Pets"})
        for (const char* price : {"50", "100"}) lists.push_back({std::string("Shop") + type + price, {}});
    return lists;
}

// A content database and rewards pool in code, registered in the run's registry; each id is a plumber
// skin item whose skin is the id itself ("PlumberGirl" selects that skin).
struct MetaContent {
    std::shared_ptr<Sprocklet::Meta::CustomContentDatabase> database =
        std::make_shared<Sprocklet::Meta::CustomContentDatabase>();
    std::shared_ptr<Sprocklet::Meta::CustomRewardsPool> pool = std::make_shared<Sprocklet::Meta::CustomRewardsPool>();

    explicit MetaContent(const ListSpec& lists) {
        engine::platform::Preferences::UseMemory();
        engine::Random::InitState(7);
        Modules::UiKit::Rewards::RewardLists rewardLists;
        for (const auto& [list, ids] : lists) {
            std::vector<RewardInfo> entries;
            for (const auto& id : ids) {
                entries.emplace_back(id);
                if (database->Get(id)) continue;
                auto item = std::make_shared<Sprocklet::Meta::CustomContentItem>();
                item->id = id;
                item->itemType = Vexo::Services::InventoryItemType::Plumber;
                item->skinName = id;
                database->items.push_back(item);
            }
            rewardLists.Set(list, entries);
        }
        pool->rewards = rewardLists;
        using Modules::General::Services;
        Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, Sprocklet::Meta::CustomContentDatabase>(
            database);
        Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, Sprocklet::Meta::CustomRewardsPool>(pool);
    }

    // A reward of an item the database holds (the fixture's lists name them).
    std::shared_ptr<Reward> Content(const std::string& id) const {
        auto item = database->Get(id);
        if (!item) throw engine::KeyNotFoundException("no content item '" + id + "' in the fixture");
        return Reward::CreateFromContentItem(*item);
    }

    static Vexo::Services::IPlayerDataService& Player() {
        return *Vexo::Services::ServicesHub::Instance().PlayerDataService();
    }
    static void Select(PlumberSkinType skin) { Player().Skins().SetPlumberSkin(skin); }
};

// The settings over the hub's real services: what was booked and worn.
struct SettingsWorld {
    engine::testing::World world;
    MetaContent content;
    engine::CaptureLog log;
    std::vector<std::string> bookings;  // "<amount>:<category>:<item>"
    std::vector<std::string> skins;     // "<id>:<reason>"
    int selections = 0;

    explicit SettingsWorld(const ListSpec& lists = SixLists()) : content(lists) {
        Sprocklet::Services::Events::CurrencyEvents::MoneyChanged().Add(
            engine::Owner::Global(), [this](int now, int before, const std::string& category, const std::string& item) {
                bookings.push_back(std::to_string(now - before) + ":" + category + ":" + item);
            });
        auto events = Vexo::Services::ServicesHub::Instance().GameEventService();
        events->LobbyEvents().SkinSelected.Add(
            engine::Owner::Global(), [this](const std::string& id, const std::string&, const std::string& reason, int) {
                skins.push_back(id + ":" + reason);
            });
        events->ShopEvents().ItemSelected.Add(engine::Owner::Global(), [this] { ++selections; });
    }
};

struct MetaScreens : PopupRoot {
    MetaContent content;
    std::shared_ptr<KeySounds> soundManager = std::make_shared<KeySounds>();
    engine::CaptureLog log;

    explicit MetaScreens(const ListSpec& lists = SixLists()) : content(lists) {
        Modules::General::Services::CreateService<Modules::General::Abstraction::ISoundManager, KeySounds>(soundManager)
            .AsSingleton();
        AddPopup<KeptUnlockPopup>("Unlock", [](SceneObject&, KeptUnlockPopup&) {});
    }

    KeptUnlockPopup* Unlock() const { return dynamic_cast<KeptUnlockPopup*>(popups->ActiveItem()); }
    // Hides the open "Unlock" and runs its settings' hide callback, as the popup does once hidden.
    void CloseUnlock() {
        auto* popup = Unlock();
        ASSERT_NE(popup, nullptr) << "no reward popup is open";
        auto settings = popup->kept;
        root->Hide("Unlock", "close", nullptr, nullptr);
        ASSERT_TRUE(settings && settings->OnScreenHide());
        settings->OnScreenHide()();
    }

    // A detached, inactive screen template under `id` with its canvas and canvas group.
    template <class T>
    T& NewScreen(const std::string& id) {
        std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(id);
        blueprint->SetActive(false);
        blueprint->UseTransform<engine::ui::RectTransform>();
        auto& canvas = blueprint->AddComponent<engine::ui::Canvas>();
        blueprint->AddComponent<engine::ui::CanvasGroup>();
        auto& screen = blueprint->AddComponent<T>();
        screen.itemType = Modules::UiKit::UiScreenType::ScreenDefinition(id);
        screen.canvas = engine::Ref<engine::ui::Canvas>(&canvas);
        templates.push_back(blueprint);
        root->ScreenManager()->itemsBlueprints.Set(Modules::UiKit::UiScreenType::ScreenDefinition(id), blueprint);
        return screen;
    }
    template <class T>
    T* Show(const char* id, std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings) {
        root->Show(id, "test", std::move(settings), nullptr);
        return root->ScreenManager()->GetActiveScreen<T>();
    }

    std::vector<std::string> Errors() { return log->Messages(engine::LogLevel::Error); }
};

// A meta-characters controller for `type` on a new child of `parent`, with a controller for its type.
inline MetaCharactersController& AddCharacters(SceneObject& parent, MetaCharactersController::MetaType type) {
    SceneObject& object = parent.CreateChild("Characters");
    object.SetActive(false);  // configured before it spawns
    auto& controller = object.AddComponent<MetaCharactersController>();
    controller.currentMetaType = type;
    controller.controllers.Set(type, std::make_shared<engine::anim::RuntimeAnimatorController>());
    object.SetActive(true);
    return controller;
}
// A particle system on a child of a holder under `parent` (the effects move their holder).
inline engine::render::ParticleSystem& AddEffect(SceneObject& parent, const std::string& name) {
    auto& effect = parent.CreateChild(name + "Holder").CreateChild(name).AddComponent<engine::render::ParticleSystem>();
    effect.Main().playOnAwake = false;  // as the templates author it: it plays when told
    return effect;
}
inline engine::ui::Button& AddButton(SceneObject& parent, const std::string& name) {
    SceneObject& object = parent.CreateChild(name);
    object.AddComponent<engine::ui::CanvasGroup>();
    return object.AddComponent<engine::ui::Button>();
}

}  // namespace screenstest
