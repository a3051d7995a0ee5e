#pragma once
// Stand-ins for the menu's and the shop's services (a shop with a catalogue the test sets, a recording
// inventory, a level service over one group) and the shop panel built in code: a 600-wide tab with
// a scroll of 3 x 3 pages of 100-unit cells.
#include <memory>
#include <optional>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "screens/Gui/Shop/ShopTabsHandler.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Shop/IShopService.h"

namespace screenstest {

using Vexo::Services::InventoryItem;
using Vexo::Services::InventoryItemType;
using Vexo::Services::ShopItem;
using Vexo::Services::ShopItemList;

// Answers questions from `items` and `selected`. Calls that would select, unlock or reset
// something change nothing, and those with a result report failure, so a test sets the state
// itself.
struct FakeShop : Vexo::Services::IShopService {
    ShopItemList items;
    // Null means that nothing is selected, since no item has a null address.
    std::shared_ptr<ShopItem> selected;
    // Lets a test check how often the shop was asked, for instance to tell a rebuilt list from a
    // reused one.
    int getItemsCalls = 0;

    const ShopItemList& AllItems() const override { return items; }
    ShopItemList GetItems(InventoryItemType type) const override {
        // The interface makes this method const, so counting has to cast that away. This is
        // allowed because MenuServices creates the fake as a non-const object.
        ++const_cast<FakeShop*>(this)->getItemsCalls;
        ShopItemList result;
        // Items keep their catalogue order. Entries and their InventoryItem must not be null, as
        // neither is checked.
        for (const auto& item : items)
            if (item->InventoryItem->ItemType() == type) result.push_back(item);
        return result;
    }
    // A premium item is not selectable even when it is unlocked.
    bool IsItemSelectable(const ShopItem& item) const override { return !item.IsPremium && item.IsUnlocked; }
    // Compares addresses, not skins: `selected` has to be the very pointer AddItem returned, and a
    // second item with the same skin does not count.
    bool IsItemSelected(const ShopItem& item) const override { return selected.get() == &item; }
    bool TrySelectItem(const Modules::UiKit::Rewards::IReward&) override { return false; }
    std::shared_ptr<ShopItem> TryUnlockItem(const std::shared_ptr<InventoryItem>&, bool) override { return nullptr; }
    bool TryUnlockItem(InventoryItemType, engine::EnumValue, bool) override { return false; }
    bool TryUnlockItem(Sprocklet::Upgrade::PlumberSkinType, bool) override { return false; }
    std::shared_ptr<ShopItem> TryUnlockRandomItem(InventoryItemType, bool) override { return nullptr; }
    bool HasNewItems() const override { return false; }
    // New means unlocked but not yet taken, so an item added with unlocked true and taken false
    // makes this true for its type. The overload without a type does not look at the items.
    bool HasNewItems(InventoryItemType type) const override {
        for (const auto& item : items)
            if (item->InventoryItem->ItemType() == type && item->IsUnlocked && !item->InventoryItem->IsTaken())
                return true;
        return false;
    }
    ShopItemList GetItemsToHighlight() const override { return {}; }
    void ResetNewItems() override {}
    void ResetNewItems(InventoryItemType) override {}
    void OpenAllItems() override {}
    bool CanUnlockWithMoney(InventoryItemType) const override { return false; }
    bool IsUnlockWithMoneyAvailable(InventoryItemType) override { return false; }
    std::vector<InventoryItemType> GetItemTypesUnlockWithMoneyAvailable() override { return {}; }
    // The result is a reference, so there is no null to return; throwing makes an unexpected use
    // show up at once.
    Vexo::Services::RewardItemsController& RewardItemsController() override {
        throw engine::InvalidOperationException("not in the fake");
    }
};

// Saves and taken marks go into one list, so a test can check their order as well as their number.
struct FakeInventory : Vexo::Services::IInventoryService {
    Vexo::Services::InventoryItemList owned;
    std::vector<std::string> calls;
    void Load() override {}
    void Save() override { calls.push_back("save"); }
    // An enum value that prints as X gives "taken:X=1" or "taken:X=0". The item's own flag is left
    // alone, so FakeShop goes on counting it as new.
    void SetTaken(const InventoryItem& item, bool taken) override {
        calls.push_back(std::string("taken:") + item.ItemEnum().ToString() + (taken ? "=1" : "=0"));
    }
    const Vexo::Services::InventoryItemList& GetAllItems() override { return owned; }
    // The type is ignored: all owned items come back, as a copy, whatever was asked for.
    Vexo::Services::InventoryItemList GetItems(InventoryItemType) override { return owned; }
    bool TryAddItem(std::shared_ptr<InventoryItem>, bool) override { return false; }
    bool HasItem(const InventoryItem&) override { return false; }
    std::shared_ptr<InventoryItem> TryRemoveItem(const InventoryItem&, bool) override { return nullptr; }
};

// The public fields are the answers; starting, restarting or leaving a level has no effect on
// them.
struct FakeLevels : Vexo::Services::ILevelService {
    int groupIndex = 0;
    int indexInGroup = 0;
    bool onRepeat = false;
    Sprocklet::Data::ReferenceLevelGroup group;
    std::vector<Sprocklet::Data::ReferenceLevel> order;
    int CurrentGlobalLevelNumber() const override { return 0; }
    int CurrentGroupIndex() const override { return groupIndex; }
    int CurrentLevelIndexInGroup() const override { return indexInGroup; }
    bool RandomLevelsSequenceInGroup() const override { return false; }
    bool AreLevelsOnRepeat() const override { return onRepeat; }
    int LevelsLoop() const override { return 0; }
    // Points at the member, so it is not null even when the group has no levels, and it is valid
    // for as long as the fake lives. The current level, by contrast, is null.
    const Sprocklet::Data::ReferenceLevelGroup* CurrentReferenceLevelGroup() const override { return &group; }
    const Sprocklet::Data::ReferenceLevel* CurrentReferenceLevel() const override { return nullptr; }
    // Returned by reference, so a later SetGroup shows through a reference that a caller has kept.
    const std::vector<Sprocklet::Data::ReferenceLevel>& CurrentLevelsOrderInGroup() const override { return order; }
    LevelRef ActiveLevel() const override { return {}; }
    void Initialize() override {}
    void StartLevel(int) override {}
    void RestartSegment() override {}
    void ExitLevel() override {}
    // The real event is handed out, so code can subscribe as usual and a test can raise it through
    // the same method.
    engine::Event<LevelRef>& OnSegmentStart() override { return segmentStart; }
    engine::Event<Vexo::Services::ThemeType>& OnLobbyInitialized() override { return lobby; }
    Sprocklet::Game::LevelMistakesController* LevelMistakes() const override { return nullptr; }
    int CustomLevelResultMoneyAmount() const override { return 0; }
    void SetCustomLevelResultMoneyAmount(int) override {}
    std::optional<Modules::Analytics::LevelResult> LastLevelResult() const override { return std::nullopt; }
    void SetLastLevelResult(std::optional<Modules::Analytics::LevelResult>) override {}
    void StopAndFinishLevel(bool, int) override {}
    void CreateLobby() override {}
    void HideLobby() override {}
    void CheckLobby() override {}
    void ReloadPlumberSkin() override {}

    // A group of `kinds.size()` levels in play order.
    void SetGroup(const std::vector<std::pair<LevelContentType, SpecialMechanicsType>>& kinds) {
        // Clearing first makes a second call replace the group instead of adding to it. The group
        // index and the index within the group are not reset, so a test sets those itself.
        group.levels.clear();
        for (const auto& [kind, mechanic] : kinds) {
            Sprocklet::Data::ReferenceLevel level;
            level.levelSpecialType = kind;
            level.specialMechanicsType = mechanic;
            group.levels.push_back(level);
        }
        // The play order is a separate copy of the group's levels, so a test can rearrange `order`
        // afterwards without touching the group.
        order = group.levels;
    }

private:
    engine::Event<LevelRef> segmentStart;
    engine::Event<Vexo::Services::ThemeType> lobby;
};

// Each of the three fakes is described here with the interface it stands for, and the MenuServices
// constructor registers the same pair with the container.
ENGINE_REGISTER_TYPE_INLINE(FakeShop) {
    r.Name("ScreensTest.FakeShop").Interface<Vexo::Services::IShopService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeInventory) {
    r.Name("ScreensTest.FakeInventory").Interface<Vexo::Services::IInventoryService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeLevels) {
    r.Name("ScreensTest.FakeLevels").Interface<Vexo::Services::ILevelService>();
}

// The interface cannot be deduced from the argument, so callers name both types. The caller keeps
// its own shared pointer to the instance that is registered.
template <class Fake, class Interface>
void Register(const std::shared_ptr<Fake>& fake) {
    Modules::Trellon::Ioc::AddSingletonService<Fake, Interface>(Vexo::Services::ServicesHub::Instance().Container(),
                                                                fake);
}

// The shop, inventory and level stand-ins, registered into the run's hub.
struct MenuServices {
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<FakeInventory> inventory = std::make_shared<FakeInventory>();
    std::shared_ptr<FakeLevels> levels = std::make_shared<FakeLevels>();
    // The hub's own player data, over the run's preferences.
    std::shared_ptr<Vexo::Services::IPlayerDataService> player =
        Vexo::Services::ServicesHub::Instance().PlayerDataService();
    // The fakes are created by the member initializers, so they exist by the time this body
    // registers them. The hub must already be there, because the `player` initializer asks it for
    // a service even before this body runs.
    MenuServices() {
        // Held in memory, the preferences one run stores do not carry over to the next.
        engine::platform::Preferences::UseMemory();
        Register<FakeShop, Vexo::Services::IShopService>(shop);
        Register<FakeInventory, Vexo::Services::IInventoryService>(inventory);
        Register<FakeLevels, Vexo::Services::ILevelService>(levels);
    }

    // A plumber item (skin value i + 1) with its flags.
    std::shared_ptr<ShopItem> AddItem(InventoryItemType type, int skin, bool unlocked, bool premium = false,
                                      bool taken = true) {
        // The number is read as a value of the enum that goes with `type`, so the same number is a
        // different skin for a plumber and for a pet.
        auto enumValue = InventoryItem::AsEnum(type, skin);
        // Every call makes a new item, even for a type and skin already in the catalogue. `taken`
        // defaults to true, so an item does not count as new unless the test asks for it.
        auto item = std::make_shared<ShopItem>(std::make_shared<InventoryItem>(type, enumValue, taken));
        item->IsUnlocked = unlocked;
        item->IsPremium = premium;
        // The shop and the caller share one object, so flags changed later on the returned item
        // are seen by the shop.
        shop->items.push_back(item);
        return item;
    }
};

// Bases are built in this order: the hub first, then the services that register with it. Swapping
// them would register the fakes before HubWorld has been set up.
struct MenuShopWorld : HubWorld, MenuServices {};

// A UI child of `parent`, in the scene or in a detached template alike.
inline SceneObject& UiChild(SceneObject& parent, const std::string& name) {
    SceneObject& object = parent.CreateChild(name);
    // Gives the object the rect transform that the layout code and the cast in Rect rely on.
    object.UseTransform<engine::ui::RectTransform>();
    return object;
}

// One shop cell with every part as a child object.
inline Vexo::Gui::ShopItemView& MakeCell(SceneObject& parent) {
    SceneObject& cell = UiChild(parent, "Cell");
    auto& view = cell.AddComponent<Vexo::Gui::ShopItemView>();
    // Each image gets a child object of its own, so one can be hidden without hiding the others
    // and Shown can check them one by one.
    auto image = [&](const char* name) {
        return engine::Ref<engine::ui::Image>(&UiChild(cell, name).AddComponent<engine::ui::Image>());
    };
    view.background = image("Background");
    view.unknownItemIcon = image("Unknown");
    view.itemIcon = image("Icon");
    view.newIcon = image("New");
    view.premium = image("Premium");
    view.premiumSelected = image("PremiumSelected");
    view.premiumLock = image("Lock");
    view.selectedFrame = engine::Ref<SceneObject>(&UiChild(cell, "Selected"));
    view.nonSelectedFrame = engine::Ref<SceneObject>(&UiChild(cell, "NotSelected"));
    view.nonSelectedBackground = engine::Ref<SceneObject>(&UiChild(cell, "NotSelectedBack"));
    // The button sits on the cell itself, not on a child like the other parts.
    view.button = engine::Ref<engine::ui::Button>(&cell.AddComponent<engine::ui::Button>());
    // Fixed figures that a test of the highlight can reckon with.
    view.highlightTargetScale = 1.2f;
    view.highlightDuration = 0.4f;
    return view;
}

// Each call makes a separate sprite, so comparing pointers is enough to tell which of two is in
// use.
inline std::shared_ptr<engine::render::Sprite> TestSprite() {
    return engine::render::Sprite::Create(std::make_shared<engine::render::Texture2D>(2, 2));
}

// An unset reference counts as not shown. The object's own flag is what counts, so an image under
// a hidden parent still reads as shown.
inline bool Shown(const engine::Ref<engine::ui::Image>& image) {
    return image && image->GetSceneObject().ActiveSelf();
}
inline bool Shown(const engine::Ref<SceneObject>& object) {
    return object && object->ActiveSelf();
}

inline engine::ui::RectTransform& Rect(SceneObject& object) {
    // The cast is unchecked: calling this on an object without a RectTransform is undefined
    // behaviour.
    return static_cast<engine::ui::RectTransform&>(object.GetTransform());
}

// The tabbed panel: a plumber and a pet tab over one scroll.
struct ShopPanel {
    // The templates are kept outside the scene and owned here through shared pointers. The raw
    // pointers below own nothing; they point at parts of the scene objects and are null until the
    // constructor sets them.
    std::shared_ptr<SceneObject> gridTemplate = SceneObject::CreateDetached("Grid");
    std::shared_ptr<SceneObject> dotTemplate = SceneObject::CreateDetached("Dot");
    SceneObject& root = UiObject("Shop");
    Vexo::Gui::ShopItemsScroll* scroll = nullptr;
    Vexo::Gui::ShopTabsHandler* tabs = nullptr;
    Vexo::Gui::PagesHandler* pages = nullptr;
    Vexo::Gui::ScrollRectHandler* drag = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    SceneObject* blocker = nullptr;

    ShopPanel() {
        gridTemplate->UseTransform<engine::ui::RectTransform>();
        auto& layout = gridTemplate->AddComponent<engine::ui::GridLayoutGroup>();
        // Three cells of 100 with two gaps of 10 take 320 units each way, which fits into the
        // 500-unit grid area set further down.
        layout.SetCellSize(engine::Vector2(100.f, 100.f));
        layout.SetSpacing(engine::Vector2(10.f, 10.f));
        auto& grid = gridTemplate->AddComponent<Vexo::Gui::ShopItemsGrid>();
        grid.gridLayout = engine::Ref<engine::ui::GridLayoutGroup>(&layout);
        // Nine cells make a 3 x 3 page, so the cell index within a page runs from 0 to 8.
        for (int i = 0; i < 9; ++i) grid.availableItems.emplace_back(&MakeCell(*gridTemplate));
        dotTemplate->UseTransform<engine::ui::RectTransform>();
        auto& dot = dotTemplate->AddComponent<Vexo::Gui::PageDot>();
        dot.icon = engine::Ref<engine::ui::Image>(&dotTemplate->AddComponent<engine::ui::Image>());
        // Two separate sprites, so a test can tell an active dot from an inactive one.
        dot.activeStateIcon = TestSprite();
        dot.inactiveStateIcon = TestSprite();

        // Kept inactive until the end of the constructor, so the scroll and tabs do not wake with
        // references still missing.
        root.SetActive(false);
        Rect(root).SetSizeDelta(engine::Vector2(600.f, 800.f));
        SceneObject& tab = UiObject("Tab", &root);
        Rect(tab).SetSizeDelta(engine::Vector2(600.f, 600.f));
        SceneObject& content = UiObject("Pages", &tab);
        // Both x anchors are 0, so the content's width is its size delta, 600 to begin with. The y
        // anchors run from 0 to 1, so its height is the tab's 600 plus 0. With the pivot on the
        // left edge, added width extends to the right and the first page stays in place.
        Rect(content).SetAnchorMin(engine::Vector2(0.f, 0.f));
        Rect(content).SetAnchorMax(engine::Vector2(0.f, 1.f));
        Rect(content).SetPivot(engine::Vector2(0.f, 0.5f));
        Rect(content).SetSizeDelta(engine::Vector2(600.f, 0.f));
        auto& pagesLayout = content.AddComponent<engine::ui::HorizontalLayoutGroup>();
        scrollRect = &tab.AddComponent<engine::ui::ScrollRect>();
        scrollRect->SetContent(&Rect(content));
        // The tab is its own viewport, so the visible width is 600.
        scrollRect->SetViewport(&Rect(tab));
        // Horizontal dragging is all that is left. Without inertia or limits at the edges the
        // content does not drift on or spring back by itself, so positions after a drag can be
        // worked out.
        scrollRect->SetVertical(false);
        scrollRect->SetInertia(false);
        scrollRect->SetMovementType(engine::ui::ScrollRect::MovementType::Unrestricted);
        drag = &tab.AddComponent<Vexo::Gui::ScrollRectHandler>();
        SceneObject& cellArea = UiObject("GridRect", &root);
        Rect(cellArea).SetSizeDelta(engine::Vector2(500.f, 500.f));
        SceneObject& dots = UiObject("Dots", &root);
        pages = &dots.AddComponent<Vexo::Gui::PagesHandler>();
        pages->pageDotBlueprint = dotTemplate;
        blocker = &UiObject("Blocker", &root);
        // Hidden to begin with, so a test can see when the scroll turns it on.
        blocker->SetActive(false);

        scroll = &root.AddComponent<Vexo::Gui::ShopItemsScroll>();
        scroll->shopGridBlueprint = gridTemplate;
        scroll->pagesHandler = engine::Ref<Vexo::Gui::PagesHandler>(pages);
        scroll->gridsLayout = engine::Ref<engine::ui::HorizontalLayoutGroup>(&pagesLayout);
        scroll->gridRect = engine::Ref<engine::ui::RectTransform>(&Rect(cellArea));
        scroll->tabRect = engine::Ref<engine::ui::RectTransform>(&Rect(tab));
        scroll->scrollRect = engine::Ref<engine::ui::ScrollRect>(scrollRect);
        scroll->scrollRectHandler = engine::Ref<Vexo::Gui::ScrollRectHandler>(drag);
        scroll->touchBlocker = engine::Ref<SceneObject>(blocker);
        // A straight line from 0 to 1: halfway through the snap the curve gives 0.5, which keeps
        // expected positions easy to calculate.
        scroll->snappingCurve = engine::anim::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

        tabs = &root.AddComponent<Vexo::Gui::ShopTabsHandler>();
        tabs->itemsScroll = engine::Ref<Vexo::Gui::ShopItemsScroll>(scroll);
        // The order here sets the tab numbers: 0 is the plumber tab and 1 the pet tab.
        for (auto type : {InventoryItemType::Plumber, InventoryItemType::Pet}) {
            SceneObject& button = UiObject("TabButton", &root);
            auto& handler = button.AddComponent<Vexo::Gui::ShopTabButtonHandler>();
            handler.button = engine::Ref<engine::ui::Button>(&button.AddComponent<engine::ui::Button>());
            handler.newAvailableIcon =
                engine::Ref<engine::ui::Image>(&UiObject("Badge", &button).AddComponent<engine::ui::Image>());
            tabs->tabsSettings.push_back({type, engine::Ref<Vexo::Gui::ShopTabButtonHandler>(&handler)});
        }
        // Everything is wired by now, so the components become active with a complete panel.
        root.SetActive(true);
    }

    // Position as a share of the free travel. With 1800 units of content in the 600-wide viewport
    // the travel is 1200, so the second of three pages is at 600 / 1200 = 0.5. As movement is
    // unrestricted, values below 0 or above 1 can occur.
    float X() const { return scrollRect->HorizontalNormalizedPosition(); }
    // The page must exist already. An index out of range throws, and so does a negative one, since
    // the cast turns it into a huge number.
    Vexo::Gui::ShopItemsGrid& Grid(int page) const { return *scroll->ActiveGrids().at(static_cast<size_t>(page)); }
    // Counts from 0 within the page, not across the catalogue: with nine cells to a page, the
    // tenth item of a tab is page 1, index 0.
    Vexo::Gui::ShopItemView& Cell(int page, int index) const {
        return *Grid(page).AvailableItems().at(static_cast<size_t>(index));
    }
    Vexo::Gui::ShopTabButtonHandler& TabButton(int tab) const {
        // Takes the numbers from the constructor's loop, so 0 or 1; anything else throws.
        return *tabs->tabsSettings.at(static_cast<size_t>(tab)).buttonHandler;
    }
};

}  // namespace screenstest
