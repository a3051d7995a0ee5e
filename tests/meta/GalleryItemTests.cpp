// The gallery cell over its shipped template: which looks its state shows, the placeholder sprite and
// its own closed sprite when reused, and what a tap, Open and SetAvailable do.
#include <gtest/gtest.h>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "meta/Gallery/GalleryItem.h"
#include "tests/support/World.h"

namespace metatest {
namespace {

using Modules::UiKit::GalleryItem;
using Modules::UiKit::GalleryItemData;

// Builds one cell from the shipped template inside its own world and counts the selection
// callbacks. The callback captures the fixture by address, so the cell must not be used after the
// fixture is gone.
struct CellFixture {
    engine::testing::World world;
    engine::CaptureLog log;
    GalleryItem* cell = nullptr;
    int selections = 0;

    CellFixture() {
        auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(
            "Blueprints/Gui/Screens/Collections/GalleryCell");
        // If the template does not load, the cell stays null, which is why each test asserts on it
        // before going on.
        if (blueprint) cell = engine::scene::Instantiate(blueprint.get()).GetComponent<GalleryItem>();
    }
    void Init(const GalleryItemData& data, std::shared_ptr<engine::render::Sprite> temporal = nullptr) {
        cell->Initialize(
            data, [this](GalleryItem&) { ++selections; }, std::move(temporal));
    }
    // The shown looks, by element object name, in template order.
    std::string Looks() const {
        // The names are joined in template order, so comparing the string checks which looks are
        // shown and also their order. Entries without an object are skipped.
        std::string shown;
        for (const auto& group : cell->itemState.groups)
            for (const auto& element : group.groupVisualElements)
                if (element.visualElement && element.visualElement->ActiveSelf())
                    shown += (shown.empty() ? "" : " ") + element.visualElement->Name();
        return shown;
    }
    engine::ui::Image* ClosedImage() const {
        // Relies on the closed look being the first element of the first group; reordering the
        // template's groups would make this read another image.
        return cell->itemState.groups[0].groupVisualElements[0].visualElement->GetComponent<engine::ui::Image>();
    }
};

GalleryItemData Data(bool premium, bool opened, bool selected) {
    GalleryItemData d;
    d.id = "A";
    d.isPremium = premium;
    d.isOpened = opened;
    d.isSelected = selected;
    return d;
}

TEST(GalleryItem, TheLooksFollowTheGroupKindAndElementRole) {
    struct Case {
        bool premium, opened, selected;
        const char* looks;
    };
    const std::vector<Case> cases{
        {false, false, false, "Closed"},       {false, false, true, "Closed Selected"},
        {false, true, false, "Opened"},        {false, true, true, "Opened Selected"},
        {true, true, false, "Opened Premium"}, {true, true, true, "Opened Premium PremiumSelected"},
    };
    // One cell serves all the cases, so each Initialize must also hide what the case before
    // showed. Going from "Closed Selected" to "Opened", for example, has to switch off both
    // earlier looks.
    CellFixture f;
    ASSERT_NE(f.cell, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.looks);
        f.Init(Data(c.premium, c.opened, c.selected));
        EXPECT_EQ(f.Looks(), c.looks);
        EXPECT_EQ(f.cell->icon->GetSceneObject().ActiveSelf(), c.opened);
        EXPECT_FALSE(f.cell->newItemIndicator->ActiveSelf());
    }
    EXPECT_EQ(f.selections, 0) << "a cell initialized as selected calls nothing";
}

TEST(GalleryItem, AReusedPlaceholderGetsItsOwnClosedSpriteBack) {
    CellFixture f;
    ASSERT_NE(f.cell, nullptr);
    // Two separate sprites of the same size are enough, since the checks compare the pointers and
    // not the pixels.
    auto own = engine::render::Sprite::Create(std::make_shared<engine::render::Texture2D>(2, 2));
    auto placeholder = engine::render::Sprite::Create(std::make_shared<engine::render::Texture2D>(2, 2));
    // The cell's own sprite is set before the first Initialize, so that the placeholder has
    // something to replace and the cell something to restore.
    f.ClosedImage()->SetSprite(own);
    GalleryItemData temporal;
    temporal.isTemporal = true;
    f.Init(temporal, placeholder);
    EXPECT_EQ(f.ClosedImage()->GetSprite(), placeholder);
    EXPECT_EQ(f.Looks(), "Closed");
    // No placeholder is passed this time. Without the restore, a cell reused for a real item would
    // keep showing the placeholder's picture.
    f.Init(Data(false, false, false));
    EXPECT_EQ(f.ClosedImage()->GetSprite(), own);
}

TEST(GalleryItem, TapsSelectOnlyOpenedClickableCellsAndBounce) {
    struct Case {
        bool opened, selectable;
        int selections;
    };
    for (const Case& c : std::vector<Case>{{true, true, 2}, {false, true, 0}, {true, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.opened) + std::to_string(c.selectable));
        CellFixture f;
        ASSERT_NE(f.cell, nullptr);
        auto data = Data(false, c.opened, false);
        data.isSelectable = c.selectable;
        f.Init(data);
        // Initialize hides the mark, so it is turned on by hand here. A tap that selects must
        // clear it, and a tap that is refused must leave it alone.
        f.cell->newItemIndicator->SetActive(true);
        engine::ui::PointerEventData click;
        f.cell->OnPointerClick(click);
        // The second tap on a selected cell calls back again, hence two selections in the first
        // case.
        f.cell->OnPointerClick(click);
        EXPECT_EQ(f.selections, c.selections);
        EXPECT_EQ(f.cell->IsSelected(), c.selections > 0);
        EXPECT_EQ(f.cell->newItemIndicator->ActiveSelf(), c.selections == 0);
        if (c.selections > 0) {
            EXPECT_NEAR(f.cell->GetTransform().LocalScale().x, 0.f, 1e-4f) << "the bounce starts from nothing";
            // The scale is 0 until the world's clock moves, and 0.35 seconds are enough for the
            // bounce to reach full size.
            f.world.Advance(0.35);
            EXPECT_NEAR(f.cell->GetTransform().LocalScale().x, 1.f, 1e-4f);
        }
    }
}

TEST(GalleryItem, OpenSelectsEvenAnUnclickableCellAndSetAvailableOnlyShowsTheIcon) {
    CellFixture f;
    ASSERT_NE(f.cell, nullptr);
    auto data = Data(false, false, false);
    data.isSelectable = false;
    f.Init(data);
    // SetAvailable marks the cell as owned and shows the icon and the "new" mark, but it does not
    // select, so no callback runs.
    f.cell->SetAvailable();
    EXPECT_TRUE(f.cell->IsAvailable());
    EXPECT_TRUE(f.cell->icon->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(f.cell->newItemIndicator->ActiveSelf());
    EXPECT_EQ(f.Looks(), "Closed") << "the looks wait for the next Initialize";
    EXPECT_EQ(f.selections, 0);

    // Initializing again with closed data undoes SetAvailable, so the checks below see the effect
    // of Open alone.
    f.Init(data);
    // Unlike a tap, Open ignores isSelectable, updates the looks at once and leaves the "new" mark
    // showing.
    f.cell->Open();
    EXPECT_EQ(f.selections, 1);
    EXPECT_EQ(f.Looks(), "Opened Selected");
    EXPECT_TRUE(f.cell->newItemIndicator->ActiveSelf());
}

}  // namespace
}  // namespace metatest
