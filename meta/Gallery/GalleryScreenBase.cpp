/*
 * Turns the reward lists of the pool into tabs and pooled cells, and runs selection, purchase and
 * rewarded coins on them. Initialize must come first: it loads the shown ids, builds galleryData,
 * sorts, cuts and pads it, then opens a tab. OnTabChanged is the single layout path: it sorts the
 * tab's items, hides the old cells and takes new ones from GetOrCreateItem. One index links an
 * item in itemsData to its cell in itemsPool under currentTabIndex, and the click callbacks carry
 * that index. A purchase runs from OnRandomRewardButtonClick through the unlock popup to
 * OnRewardShown, with purchasePending blocking a second one meanwhile.
 */
#include "meta/Gallery/GalleryScreenBase.h"

#include <algorithm>
#include <exception>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "foundation/Json/Json.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "meta/Rewards/RewardsPool.h"
#include "meta/Unlock/PopupUnlockSettings.h"
#include "ui/UiKit/Ads/IUiAdsController.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Ids/UiPopupType.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"
#include "ui/UiKit/Scroll/HorizontalScroll.h"

namespace Modules::UiKit {

using S = GalleryScreenBase;
using Prefs = General::HelperClasses::CustomPlayerPrefs;

ENGINE_REGISTER_TYPE(GalleryFillMode) {
    r.Name("Modules.UiKit.GalleryFillMode")
        .Value("None", GalleryFillMode::None)
        .Value("AddCount", GalleryFillMode::AddCount)
        .Value("MatchCount", GalleryFillMode::MatchCount)
        .Value("Fit", GalleryFillMode::Fit);
}
ENGINE_REGISTER_TYPE(GalleryScrollDirection) {
    r.Name("Modules.UiKit.GalleryScrollDirection")
        .Value("Default", GalleryScrollDirection::Default)
        .Value("Horizontal", GalleryScrollDirection::Horizontal)
        .Value("Vertical", GalleryScrollDirection::Vertical);
}

// Only the authored fields are registered. Run state such as currentTabIndex, itemsPool and
// purchasePending is not, so a clone made from the registered fields starts with the defaults of
// the header.
ENGINE_REGISTER_TYPE(GalleryScreenBase) {
    r.Name("Modules.UiKit.GalleryScreenBase").Base<UiScreen>();
    r.Field("closeButton", &S::closeButton)
        .Field("moneyWidget", &S::moneyWidget)
        .Field("titleText", &S::titleText)
        .Field("title", &S::title)
        .Field("delayBetweenItems", &S::delayBetweenItems)
        .Field("itemScaleAnimationTime", &S::itemScaleAnimationTime)
        .Field("temporalItemSprite", &S::temporalItemSprite)
        .Field("tabsToggles", &S::tabsToggles)
        .Field("tabsInactiveIcons", &S::tabsInactiveIcons)
        .Field("tabsActiveIcons", &S::tabsActiveIcons)
        .Field("tabsNewIndicators", &S::tabsNewIndicators)
        .Field("galleryItems", &S::galleryItems)
        .Field("buttonsContainer", &S::buttonsContainer)
        .Field("randomRewardButton", &S::randomRewardButton)
        .Field("randomRewardPrice", &S::randomRewardPrice)
        .Field("randomRewardButtonInactiveIndicator", &S::randomRewardButtonInactiveIndicator)
        .Field("gridColumnsCount", &S::gridColumnsCount)
        .Field("gridScrollDirection", &S::gridScrollDirection)
        .Field("verticalScroll", &S::verticalScroll)
        .Field("horizontalScroll", &S::horizontalScroll)
        .Field("gridLayoutGroup", &S::gridLayoutGroup)
        .Field("cellSize3Columns", &S::cellSize3Columns)
        .Field("cellSize4Columns", &S::cellSize4Columns)
        .Field("rewardedVideoButton", &S::rewardedVideoButton);
}

namespace {

// Does nothing for an empty reference, so optional parts of the template need no check at the
// call. A component is switched through the scene object that owns it; the choice is made at
// compile time.
template <class T>
void SetActive(const engine::Ref<T>& ref, bool active) {
    if (auto* target = ref.Get()) {
        if constexpr (std::is_same_v<T, engine::scene::SceneObject>)
            target->SetActive(active);
        else
            target->GetSceneObject().SetActive(active);
    }
}

}  // namespace

std::shared_ptr<Rewards::IRewardsPool> GalleryScreenBase::RewardsPool() const {
    return Rewards::RewardsPool::Service();
}

// Null while no tab is open, since currentTabIndex is then -1. The pointer leads into galleryData,
// so it must not be kept across PrepareData or a resize.
GalleryTabData* GalleryScreenBase::CurrentTab() {
    if (currentTabIndex < 0 || currentTabIndex >= static_cast<int>(galleryData.size())) return nullptr;
    return &galleryData[static_cast<size_t>(currentTabIndex)];
}

// The unit that the Fit mode pads to: one row when vertical, a square page otherwise. With 3
// columns that is 3 cells or 9.
int GalleryScreenBase::PageSize() const {
    return gridScrollDirection == GalleryScrollDirection::Vertical ? gridColumnsCount
                                                                   : gridColumnsCount * gridColumnsCount;
}

void GalleryScreenBase::ApplyCellSize(engine::ui::GridLayoutGroup& grid) const {
    grid.SetConstraint(engine::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(gridColumnsCount);
    // The authored rectangle holds two pairs: width and height are the cell size, x and y the
    // spacing. Only 3 and 4 columns have one; with another count the grid gets its column count
    // but keeps its own size and spacing.
    const engine::Rect* cell = gridColumnsCount == 3   ? &cellSize3Columns
                               : gridColumnsCount == 4 ? &cellSize4Columns
                                                       : nullptr;
    if (!cell) return;
    grid.SetCellSize({cell->width, cell->height});
    grid.SetSpacing({cell->x, cell->y});
}

MoneyWidget* GalleryScreenBase::MoneyWidgetInUse() const {
    if (auto* own = moneyWidget.Get()) return own;
    auto root = UiManager();
    return root ? root->MoneyWidget() : nullptr;
}

// Without settings or a currency getter the counter shows 0. The bounce is for a changed amount,
// after a purchase or a video; the plain form sets the first value when the screen opens.
void GalleryScreenBase::ShowMoney(bool bounce) {
    auto* widget = MoneyWidgetInUse();
    if (!widget) return;
    const auto get = settings ? settings->GetCurrency() : nullptr;
    const int money = get ? get() : 0;
    if (bounce)
        widget->SetValueWithBounce(money);
    else
        widget->Initialize(money);
}

// --- lifecycle

void GalleryScreenBase::OnEnable() {
    UiScreen::OnEnable();
    // Paired with the removal in OnDisable, which names the same object and method. Without that
    // pair each new enabling would add another listener, and one video would pay several times.
    if (auto* button = rewardedVideoButton.Get())
        button->OnRewardedVideoButtonShow.Add(GetOwner(),
                                              engine::Delegate<void(AdActionResultType)>(this, &S::VideoAnswer));
}

void GalleryScreenBase::OnDisable() {
    UiScreen::OnDisable();
    if (auto* button = rewardedVideoButton.Get()) button->OnRewardedVideoButtonShow.Remove(this, &S::VideoAnswer);
}

void GalleryScreenBase::OnDestroy() {
    // The cells' scale tweens must not go on writing to transforms that are being destroyed.
    // TryInstance is asked first because the tween manager may not exist at this point.
    if (engine::tween::TweenManager::TryInstance())
        for (auto& [tab, cells] : itemsPool)
            for (auto& cell : cells)
                if (auto* item = cell.Get()) engine::tween::Kill(&item->GetTransform());
    UiScreen::OnDestroy();
}

// --- initialization

void GalleryScreenBase::Initialize(std::shared_ptr<FlowKit::IScreenSettings> screenSettings,
                                   std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) {
    UiScreen::Initialize(screenSettings, std::move(stateEvents));
    // From here to the end of Initialize settings is not null. The other methods still test it,
    // since they can be reached before Initialize has run.
    settings = std::dynamic_pointer_cast<IGallerySettings>(screenSettings);
    if (!settings) throw engine::InvalidCastException("The gallery screen needs IGallerySettings");
    // A screen that is initialized again must not inherit a purchase lock from its previous use.
    purchasePending = false;

    LoadReceivedItems();
    if (const std::string text = settings->Title(); !text.empty())
        if (auto* label = titleText.Get()) label->SetText(text);

    PrepareData();
    // Runs before the sort, the tab limit and Fill, so these steps work on whatever the callback
    // leaves in galleryData. PrepareData sets neither fillMode nor fillCount.
    if (auto prepared = settings->OnDataPrepared()) prepared(galleryData);
    // Sorted before the cut below, so the tabs left out are those with the highest order. Tabs of
    // equal order keep the sequence in which the pool listed them.
    std::stable_sort(galleryData.begin(), galleryData.end(),
                     [](const GalleryTabData& a, const GalleryTabData& b) { return a.order < b.order; });

    const int tabs = ShownTabCount(static_cast<int>(galleryData.size()));
    galleryData.resize(static_cast<size_t>(tabs));
    for (int k = 0; k < tabs; ++k) {
        const auto& tab = galleryData[static_cast<size_t>(k)];
        if (auto* toggle = tabsToggles[static_cast<size_t>(k)].Get()) {
            toggle->GetSceneObject().SetActive(true);
            if (auto* group = toggle->Group()) group->RegisterToggle(*toggle);
            // The toggles outlive one Initialize, so listeners from an earlier call are dropped;
            // otherwise one tap would report the tab change more than once.
            toggle->onValueChanged.RemoveAllListeners();
            engine::Ref<S> self(this);
            toggle->onValueChanged.AddListener(GetOwner(), [self, k](bool on) {
                // Only the toggle going on counts, since a switch also turns another one off. The
                // change is not forced, so a tap on the open tab does nothing.
                if (on && self) self->OnTabChanged(k, false, true);
            });
        }
        if (tab.icon) {
            if (auto* image = tabsInactiveIcons[static_cast<size_t>(k)].Get()) image->SetSprite(tab.icon);
            if (auto* image = tabsActiveIcons[static_cast<size_t>(k)].Get()) image->SetSprite(tab.icon);
        }
        // Asks without saving: the player has not seen these items yet. Their ids are stored only
        // when OnTabChanged lays them out, so the tab keeps its mark until it is opened.
        const bool hasNew = std::any_of(tab.itemsData.begin(), tab.itemsData.end(), [this](const GalleryItemData& d) {
            return d.isOpened && d.reward && IsNewItem(d.reward->Id, false);
        });
        SetActive(tabsNewIndicators[static_cast<size_t>(k)], hasNew);
        // Keeps the cells of an earlier Initialize if there are any, so they are reused instead of
        // being instantiated again.
        itemsPool.try_emplace(k);
    }
    for (size_t k = static_cast<size_t>(tabs); k < tabsToggles.size(); ++k) SetActive(tabsToggles[k], false);

    // The settings override the template only with a positive count. This and the direction must
    // be settled before ApplyCellSize and Fill, which both read them.
    if (settings->RowsCount() > 0) gridColumnsCount = settings->RowsCount();
    if (settings->ScrollDirection() != GalleryScrollDirection::Default)
        gridScrollDirection = settings->ScrollDirection();
    if (auto* grid = gridLayoutGroup.Get()) ApplyCellSize(*grid);
    SetActive(verticalScroll, gridScrollDirection == GalleryScrollDirection::Vertical);
    SetActive(horizontalScroll, gridScrollDirection == GalleryScrollDirection::Horizontal);

    Fill();
    if (tabs > 0) {
        int selected = settings->SelectedTab();
        if (selected < 0 || selected >= tabs) {
            engine::Log::Error("Gallery: the selected tab " + std::to_string(selected) + " is not one of the " +
                               std::to_string(tabs) + " tabs; it is clamped.");
            // With 3 tabs a wish for tab 5 opens tab 2, and -1 opens tab 0.
            selected = std::clamp(selected, 0, tabs - 1);
        }
        SetActiveTab(selected);
    } else {
        engine::Log::Error("Gallery: the rewards pool has no list to show.");
        // With -1 CurrentTab answers null, which makes selection and purchase return early.
        currentTabIndex = -1;
        SetActive(buttonsContainer, false);
    }
    ShowMoney(false);
}

int GalleryScreenBase::ShownTabCount(int tabs) const {
    // The four lists are read with the same tab index, so the shortest one sets the limit: 5
    // toggles and 4 new-indicators leave room for 4 tabs.
    const size_t room =
        std::min({tabsToggles.size(), tabsInactiveIcons.size(), tabsActiveIcons.size(), tabsNewIndicators.size()});
    if (static_cast<size_t>(tabs) <= room) return tabs;
    engine::Log::Error("Gallery: the template has room for " + std::to_string(room) + " tabs, not " +
                       std::to_string(tabs) + "; the others are left out.");
    return static_cast<int>(room);
}

void GalleryScreenBase::LoadReceivedItems() {
    receivedItems.clear();
    const std::string text = Prefs::GetString(ReceivedItemsKey);
    if (text.empty()) return;
    try {
        // A text that cannot be read costs only the "new" history: all ids count as not yet shown,
        // and the next SaveReceivedItems overwrites the stored text.
        receivedItems = Ondrel::Json::Deserialize<std::vector<std::string>>(std::optional<std::string_view>(text));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Gallery: the stored shown ids are not a list of texts; starting empty: ") +
                           e.what());
        receivedItems.clear();
    }
}

void GalleryScreenBase::SaveReceivedItems() {
    Prefs::SetString(ReceivedItemsKey, Ondrel::Json::Serialize(receivedItems));
}

// Saving changes later answers: the first call with save may return true, the next one for the
// same id returns false. An initially opened id is stored too, although the answer for it is
// false. Each newly saved id writes the whole list once.
bool GalleryScreenBase::IsNewItem(const std::string& id, bool save) {
    if (std::find(receivedItems.begin(), receivedItems.end(), id) != receivedItems.end()) return false;
    if (save) {
        receivedItems.push_back(id);
        SaveReceivedItems();
    }
    const auto pool = RewardsPool();
    // Without a pool there is no list of initially opened ids to compare with, so an id not shown
    // before counts as new.
    if (!pool) return true;
    const auto& initial = pool->InitiallyOpenedRewardsIds();
    return std::find(initial.begin(), initial.end(), id) == initial.end();
}

void GalleryScreenBase::PrepareData() {
    galleryData.clear();
    const auto pool = RewardsPool();
    if (!pool) {
        engine::Log::Error("Gallery: no rewards pool is registered; it shows no tab.");
        return;
    }
    // Tabs are still built without a database, but they get no items, because each reward needs
    // its content entry below.
    auto database = General::Services::GetService<IContentDatabase>();
    if (!database) engine::Log::Error("Gallery: no content database is registered; its tabs stay empty.");
    for (const auto& [listId, poolSettings] : pool->PoolsList()) {
        // A list needs both the gallery flag in its settings and an entry among the rewards; the
        // key is tested before Get is called for it below.
        if (!poolSettings.IsVisibleInGallery() || !pool->Rewards().ContainsKey(listId)) continue;
        GalleryTabData tab;
        tab.id = listId;
        tab.order = poolSettings.Order();
        tab.icon = poolSettings.Icon();
        tab.unlockPrice = poolSettings.UnlockPrice();
        tab.isButtonsVisible = poolSettings.IsPurchasableInGallery();
        tab.isItemsSelectable = poolSettings.IsItemsSelectable();
        const std::string selected = pool->GetSelectedItem(listId);
        for (const auto& info : pool->Rewards().Get(listId)) {
            auto item = database ? database->Get(info.Id()) : nullptr;
            if (!item || !info.IsActive()) continue;
            // A premium item appears only once it is owned. As a closed cell it would be offered
            // by the coin purchase, which takes the first closed item of the tab.
            if (item->IsPremium() && !pool->IsReceived(info.Id())) continue;
            GalleryItemData data;
            data.id = item->Id();
            data.reward = Rewards::Reward::CreateFromRewardInfo(info);
            // Counts only the items that were kept, so the orders have no gaps: of five rewards
            // with the second inactive, the others get 0, 1, 2 and 3.
            data.order = static_cast<int>(tab.itemsData.size());
            data.isPremium = item->IsPremium();
            data.isOpened = pool->IsReceived(info.Id());
            data.isSelected = selected == info.Id();
            data.isSelectable = true;
            tab.itemsData.push_back(std::move(data));
        }
        galleryData.push_back(std::move(tab));
    }
}

// Pads each tab's list with copies of one placeholder. It appends on each call, so it must run
// once per PrepareData, and after the column count and direction are settled.
void GalleryScreenBase::Fill() {
    GalleryItemData placeholder;
    placeholder.isTemporal = true;
    for (auto& tab : galleryData) {
        auto& cells = tab.itemsData;
        switch (tab.fillMode) {
            // Adds a fixed number whatever the tab holds: 7 items and a fillCount of 9 give 16
            // cells.
            case GalleryFillMode::AddCount:
                for (int i = 0; i < tab.fillCount; ++i) cells.push_back(placeholder);
                break;
            // Here fillCount is the total to reach: 7 items and a fillCount of 9 give 9 cells. A
            // tab that already holds as many or more is left alone.
            case GalleryFillMode::MatchCount:
                while (static_cast<int>(cells.size()) < tab.fillCount) cells.push_back(placeholder);
                break;
            case GalleryFillMode::Fit: {
                const int page = PageSize();
                // The page size is the divisor of the next line, so a column count of 0 must stop
                // here.
                if (page <= 0) break;
                // Completes the last row or page: 10 items with a page of 3 leave a rest of 1 and
                // grow to 12, with a page of 9 they grow to 18. An empty or exactly filled tab
                // gets no placeholder.
                const int rest = static_cast<int>(cells.size()) % page;
                if (rest > 0)
                    for (int i = rest; i < page; ++i) cells.push_back(placeholder);
                break;
            }
            case GalleryFillMode::None:
                break;
        }
    }
}

// --- tabs

void GalleryScreenBase::SetActiveTab(int index) {
    // Without notifying: the toggle's own listener would lay the tab out and store its new ids first,
    // and the forced refresh below would then clear the marks it had just shown.
    if (index >= 0 && index < static_cast<int>(tabsToggles.size()))
        if (auto* toggle = tabsToggles[static_cast<size_t>(index)].Get()) {
            toggle->SetIsOnWithoutNotify(true);
            if (auto* group = toggle->Group()) group->NotifyToggleOn(*toggle);
        }
    // Forced because currentTabIndex may still hold this index from an earlier Initialize;
    // unforced, the rebuilt data would then not be laid out.
    OnTabChanged(index, true, true);
}

// A negative result puts x first. Opened items come before closed ones whatever their order, so an
// opened item of order 4 precedes a closed one of order 1. An override must stay a consistent
// ordering, because the sort in OnTabChanged relies on it.
int GalleryScreenBase::CompareItemData(const GalleryItemData& x, const GalleryItemData& y) {
    if (x.isOpened != y.isOpened) return x.isOpened ? -1 : 1;
    return x.order < y.order ? -1 : x.order > y.order ? 1 : 0;
}

// A forced call rebuilds the tab that is already open. With send false the rebuild is not reported
// through SendTabChange, as after a purchase, where the player did not switch tabs.
void GalleryScreenBase::OnTabChanged(int index, bool forceRefresh, bool send) {
    if (index == currentTabIndex && !forceRefresh) return;
    if (index < 0 || index >= static_cast<int>(galleryData.size())) {
        engine::Log::Error("Gallery: there is no tab " + std::to_string(index) + ".");
        return;
    }
    currentTabIndex = index;
    auto& tab = galleryData[static_cast<size_t>(index)];
    if (static_cast<size_t>(index) < tabsNewIndicators.size())
        SetActive(tabsNewIndicators[static_cast<size_t>(index)], false);
    if (send) SendTabChange(tab.id);

    // Reorders the stored items themselves, so an index taken before this point may name another
    // item afterwards. Cells are laid out after it, and each gets its new index and data.
    std::stable_sort(tab.itemsData.begin(), tab.itemsData.end(),
                     [this](const GalleryItemData& x, const GalleryItemData& y) { return CompareItemData(x, y) < 0; });

    for (size_t k = 0; k < tabsToggles.size(); ++k)
        if (auto* toggle = tabsToggles[k].Get())
            if (auto* mark = toggle->Checkmark()) mark->SetEnabled(static_cast<int>(k) == index);

    // Cells of all tabs are hidden, since tabs share the same grids and the new one may need fewer
    // cells. GetOrCreateItem shows again those that are used.
    for (auto& [t, cells] : itemsPool)
        for (auto& cell : cells) SetActive(cell, false);
    SetActive(buttonsContainer, tab.isButtonsVisible);

    std::vector<GalleryItem*> laidOut;
    const int count = static_cast<int>(tab.itemsData.size());
    if (gridScrollDirection == GalleryScrollDirection::Horizontal) {
        const int page = gridColumnsCount * gridColumnsCount;
        if (auto* scroll = horizontalScroll.Get(); scroll && page > 0) {
            // Rounds up, so a partly filled page counts: 10 items at 9 per page give (10 + 8) / 9
            // = 2 pages. The second then takes the items from 9 up to, but not including, min(18,
            // 10) = 10.
            const int pages = (count + page - 1) / page;
            if (pages > 0) scroll->Initialize(pages);
            const auto& childs = scroll->Childs();
            for (size_t c = 0; c < childs.size(); ++c) {
                auto* pageObject = childs[c].Get();
                auto* grid =
                    pageObject ? pageObject->GetComponentInChildren<engine::ui::GridLayoutGroup>(true) : nullptr;
                // A page without a grid is passed over together with its share of the items; the
                // following pages keep their own range.
                if (!grid) continue;
                ApplyCellSize(*grid);
                const int from = static_cast<int>(c) * page;
                const int to = std::min(from + page, count);
                for (int idx = from; idx < to; ++idx)
                    if (auto* cell =
                            GetOrCreateItem(idx, grid->GetTransform(), tab.itemsData[static_cast<size_t>(idx)]))
                        laidOut.push_back(cell);
            }
        }
    } else {
        if (auto* scroll = verticalScroll.Get()) scroll->SetVerticalNormalizedPosition(1.f);
        if (auto* grid = gridLayoutGroup.Get())
            for (int idx = 0; idx < count; ++idx)
                if (auto* cell = GetOrCreateItem(idx, grid->GetTransform(), tab.itemsData[static_cast<size_t>(idx)]))
                    laidOut.push_back(cell);
    }
    for (auto* cell : laidOut) {
        const auto& data = cell->Data();
        // The order of the tests matters, because IsNewItem stores the id. Placeholders and
        // unavailable cells stop before it, so an item still closed is not recorded as shown and
        // can get its mark once it is opened.
        if (cell->IsAvailable() && data.reward && IsNewItem(data.reward->Id, true)) cell->ShowNewIndicator();
    }
    if (auto* price = randomRewardPrice.Get()) price->SetText(std::to_string(tab.unlockPrice));
    CheckButtons();
}

GalleryItem* GalleryScreenBase::CurrentCell(int index) const {
    const auto found = itemsPool.find(currentTabIndex);
    if (found == itemsPool.end() || index < 0 || index >= static_cast<int>(found->second.size())) return nullptr;
    return found->second[static_cast<size_t>(index)].Get();
}

// Reuses the cell at this index or appends one. Indexes must therefore be asked for from 0 upwards
// without gaps: a new cell goes to the end and is read back at the index.
GalleryItem* GalleryScreenBase::GetOrCreateItem(int index, engine::scene::Transform& parent, GalleryItemData& data) {
    auto* tab = CurrentTab();
    if (!tab) return nullptr;
    auto& cells = itemsPool[currentTabIndex];
    if (index >= static_cast<int>(cells.size())) {
        // With as many templates as toggles each tab has its own; otherwise the last template
        // serves all tabs. The comparison uses the toggles of the template, not the tabs now
        // shown.
        const auto& blueprint = galleryItems.empty() ? nullptr
                                : galleryItems.size() == tabsToggles.size()
                                    ? galleryItems[static_cast<size_t>(currentTabIndex)]
                                    : galleryItems.back();
        auto* made =
            blueprint ? engine::scene::Instantiate(blueprint.get(), &parent).GetComponent<GalleryItem>() : nullptr;
        if (!made) {
            engine::Log::Error("Gallery: no cell template with a GalleryItem for tab " +
                               std::to_string(currentTabIndex) + ".");
            return nullptr;
        }
        cells.emplace_back(made);
    }
    auto* cell = cells[static_cast<size_t>(index)].Get();
    if (!cell) return nullptr;
    // The tab's rule is written into the item before the cell receives it: an item can be selected
    // only if both allow it.
    data.isSelectable = tab->isItemsSelectable && data.isSelectable;

    auto& transform = cell->GetTransform();
    // A reused cell may still be growing or waiting out its delay from the last layout. That tween
    // would run against the new one on the same scale.
    engine::tween::Kill(&transform);
    transform.SetParent(&parent, false);
    transform.SetSiblingIndex(static_cast<size_t>(index));
    engine::Ref<S> self(this);
    // A reused cell is initialized again at each layout, so its callback carries the index it has
    // now. The reference is tested on the call, as the screen may be gone by then.
    cell->Initialize(
        data,
        [self, index](GalleryItem&) {
            if (self) self->OnItemSelected(index);
        },
        data.isTemporal ? temporalItemSprite : nullptr);
    cell->GetSceneObject().SetActive(true);
    transform.SetLocalScale({0.f, 0.f, 0.f});
    // The cells appear one after another: at the default delay of 0.2 seconds the cell at index 4
    // starts to grow after 0.8 seconds.
    engine::tween::Scale(transform, 1.f, itemScaleAnimationTime)
        .SetDelay(delayBetweenItems * static_cast<float>(index));
    return cell;
}

// --- selection and purchase

void GalleryScreenBase::OnItemSelected(int index) {
    auto* tab = CurrentTab();
    if (!tab || index < 0 || index >= static_cast<int>(tab->itemsData.size())) return;
    const auto& cells = itemsPool[currentTabIndex];
    // Keeps one selection per tab. The data flag is cleared even where no cell exists, so a later
    // layout does not bring an old selection back. For the chosen index only the data is set here,
    // not its cell.
    for (int i = 0; i < static_cast<int>(tab->itemsData.size()); ++i) {
        if (i == index) continue;
        if (i < static_cast<int>(cells.size()))
            if (auto* cell = cells[static_cast<size_t>(i)].Get()) cell->SetIsSelected(false);
        tab->itemsData[static_cast<size_t>(i)].isSelected = false;
    }
    auto& data = tab->itemsData[static_cast<size_t>(index)];
    data.isSelected = true;
    // The pool holds the choice that PrepareData asks for when it next builds the tabs. A
    // placeholder has no reward and is not stored, though the callback below still runs with a
    // null reward.
    if (auto pool = RewardsPool(); pool && data.reward) pool->SetSelectedItem(tab->id, data.reward->Id);
    if (auto selected = settings ? settings->OnItemSelected() : nullptr) selected(tab->id, data.reward);
}

// Placeholders are not opened either, so they must be excluded; otherwise a padded tab with
// nothing left to buy would still count as having a closed item.
bool GalleryScreenBase::HasClosedItem(int tabIndex) {
    if (tabIndex < 0 || tabIndex >= static_cast<int>(galleryData.size())) return false;
    const auto& cells = galleryData[static_cast<size_t>(tabIndex)].itemsData;
    return std::any_of(cells.begin(), cells.end(),
                       [](const GalleryItemData& d) { return !d.isOpened && !d.isTemporal; });
}

void GalleryScreenBase::CheckButtons() {
    const auto* tab = CurrentTab();
    const auto get = settings ? settings->GetCurrency() : nullptr;
    // The tests run from left to right, so tab and the getter are known to exist before they are
    // used. Coins equal to the price are enough: 500 buys at 500, 499 does not.
    const bool canBuy = tab && !purchasePending && HasClosedItem(currentTabIndex) && get && get() >= tab->unlockPrice;
    if (auto* button = randomRewardButton.Get()) button->SetInteractable(canBuy);
    SetActive(randomRewardButtonInactiveIndicator, !canBuy);
}

void GalleryScreenBase::OnRandomRewardButtonClick() {
    auto* tab = CurrentTab();
    const auto get = settings ? settings->GetCurrency() : nullptr;
    // One purchase at a time: the next waits until the popup of this one has closed.
    if (!tab || purchasePending || !get || get() < tab->unlockPrice) return;
    // Takes the first closed item in the tab's current sequence; there is no random draw.
    // Placeholders are passed over.
    int index = -1;
    for (int i = 0; i < static_cast<int>(tab->itemsData.size()); ++i) {
        const auto& d = tab->itemsData[static_cast<size_t>(i)];
        if (!d.isOpened && !d.isTemporal) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        CheckButtons();
        return;
    }
    auto& data = tab->itemsData[static_cast<size_t>(index)];
    // Set before the popup opens, so HasClosedItem no longer counts this item when the buttons are
    // checked below.
    data.isOpened = true;
    // The coins go in the same step as the item: a run that ends during the popup keeps both or neither.
    if (auto pool = RewardsPool(); pool && data.reward) pool->MarkAsReceived(data.reward->Id);
    // The settings exist here, because the currency getter tested above came from them.
    if (auto spend = settings->SpendMoney())
        spend(tab->unlockPrice, data.id);
    else
        engine::Log::Error("Gallery: the settings take no coins; '" + data.id + "' is given for free.");
    // Must be set before the popup is asked for. If the popup does not open, CreatePopupUnlock
    // calls OnRewardShown at once, which clears the flag; set afterwards, it would stay on and
    // block further purchases.
    purchasePending = true;

    auto popup = std::make_shared<PopupUnlockSettings>();
    if (const auto& reward = data.reward) {
        popup->rewardAmount = reward->Amount;
        popup->rewardObject = reward->PreviewObject;
        // The icon is only the fallback for a reward that has no preview object.
        if (!reward->PreviewObject) popup->rewardSprite = reward->Icon;
    }
    engine::Ref<S> self(this);
    popup->onScreenHide = [self, index] {
        if (self) self->OnRewardShown(index);
    };
    CreatePopupUnlock(popup);
    CheckButtons();
}

void GalleryScreenBase::CreatePopupUnlock(std::shared_ptr<FlowKit::IScreenSettings> popupSettings) {
    // The hide callback is reachable only through this interface. Settings of another kind can
    // still be passed to the popup, but then the fallback below has nothing to call.
    auto unlock = std::dynamic_pointer_cast<IPopupUnlockSettings>(popupSettings);
    auto root = UiManager();
    auto* popups = root ? root->PopupManager() : nullptr;
    if (popups && popups->Show(UiPopupType::Unlock, UnlockReason, popupSettings, nullptr)) return;
    // Nothing will close a popup that never opened: the bought item opens at once instead.
    engine::Log::Error("Gallery: the popup 'Unlock' did not open; the bought item opens without it.");
    if (unlock)
        if (auto closed = unlock->OnScreenHide()) closed();
}

void GalleryScreenBase::OnRewardShown(int itemIndex) {
    // Cleared before the early return, because CheckButtons reads it on each path and would
    // otherwise keep the button off.
    purchasePending = false;
    auto* tab = CurrentTab();
    if (!tab || itemIndex < 0 || itemIndex >= static_cast<int>(tab->itemsData.size())) {
        CheckButtons();
        return;
    }
    if (auto* cell = CurrentCell(itemIndex)) {
        cell->Open();
        auto& transform = cell->GetTransform();
        engine::tween::Kill(&transform);
        transform.SetLocalScale({0.f, 0.f, 0.f});
        engine::tween::Scale(transform, 1.f, itemScaleAnimationTime).SetEase(engine::tween::Ease::OutBounce);
    } else {
        // The cell is gone; the selection still follows the purchase.
        OnItemSelected(itemIndex);
    }
    ShowMoney(true);
    // The reward is read by index, so this must stay ahead of the refresh, which sorts the items
    // again.
    if (auto opened = settings ? settings->OnItemOpened() : nullptr)
        opened(tab->id, tab->itemsData[static_cast<size_t>(itemIndex)].reward);
    // Forced, as the tab is unchanged, and not sent. It moves the opened item among the opened
    // ones and gives it its "new" mark.
    OnTabChanged(currentTabIndex, true, false);
    // After the refresh, whose new pages start at the first: the bought item's page stays in view.
    if (gridScrollDirection == GalleryScrollDirection::Horizontal)
        if (auto* scroll = horizontalScroll.Get(); scroll && gridColumnsCount > 0)
            scroll->SetActiveIndex(itemIndex / (gridColumnsCount * gridColumnsCount));
    CheckButtons();
}

// Pays only for a video that ended in success. The counter and the buttons are refreshed after the
// coins are added: with 450 coins and a reward of 100, an item for 500 becomes affordable at once.
// The callback is told last.
void GalleryScreenBase::OnRewardedVideoButtonShow(AdActionResultType type) {
    if (type != AdActionResultType::Success || !settings) return;
    const int reward = settings->Reward();
    if (auto add = settings->AddCurrency()) add(reward, "ad_watch", "rewarded");
    ShowMoney(true);
    CheckButtons();
    if (auto told = settings->AdvertisingRewardCallback()) told(RewardPlacement, reward);
}

// --- show and hide

void GalleryScreenBase::OnShow() {
    UiScreen::OnShow();
    // Paired with the removal in OnHide, so showing the screen repeatedly leaves one listener and
    // one close per click.
    if (auto* button = closeButton.Get())
        button->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &S::CloseClicked));
    if (auto* video = rewardedVideoButton.Get()) video->Initialize(RewardPlacement);
    engine::Ref<S> self(this);
    // The answer may arrive after the screen has been destroyed, so the reference is tested before
    // the call. OnHide does the same for its own ad.
    if (auto ads = General::Services::GetService<IUiAdsController>())
        ads->TryShowGalleryScreenShowInterstitial([self](AdActionResultType answer) {
            if (self) self->GalleryOpenAd_OnShow(answer);
        });
}

void GalleryScreenBase::OnHide() {
    UiScreen::OnHide();
    if (auto* button = closeButton.Get())
        button->onClick.RemoveListener(engine::Delegate<void()>(this, &S::CloseClicked));
    engine::Ref<S> self(this);
    if (auto ads = General::Services::GetService<IUiAdsController>())
        ads->TryShowGalleryScreenHideInterstitial([self](AdActionResultType answer) {
            if (self) self->GalleryHideAd_OnShow(answer);
        });
}

void GalleryScreenBase::OnCloseButtonClick() {
    // Only asks the UI root to hide this screen type; the listener removal and the closing ad
    // follow in OnHide. Without a root the click has no effect.
    if (auto root = UiManager()) root->Hide(ItemType().Id(), "close", nullptr, nullptr);
}

}  // namespace Modules::UiKit
