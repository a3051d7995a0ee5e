// The game's parts of the flow graph: every factory gives the game's own class, the settings that
// change state do so on the sequencer they were made for, and the availability questions and the
// best-prize setter reach the settings they are handed (others are a logged wiring error).
#include "MetaScreensFixture.h"
#include "builder/Flow/CustomBuilderFlowStates.h"
#include "builder/Settings/CustomBuilderSettings.h"
#include "meta/Chests/CustomChestRoomSettings.h"
#include "meta/Chests/CustomSingleChestSettings.h"
#include "meta/Gallery/CustomGallerySettings.h"
#include "meta/Roulette/CustomRouletteSettings.h"
#include "meta/Settings/CustomMainMenuSettings.h"
#include "meta/Settings/CustomResultUnlockSettings.h"
#include "screens/Flow/GameFlowGraphParts.h"
#include "screens/Gui/Ingame/IngameScreenSettings.h"
#include "screens/PowerMeter/MyPowerMeterSettings.h"
#include "screens/ThreeItemShop/MyThreeItemsShopScreenSettings.h"
#include "tests/meta/SettingsFakes.h"

namespace screenstest {
namespace {

using Strings = std::vector<std::string>;
using Sprocklet::Meta::CustomChestRoomSettings;

// The tests here take settings through the general pointer type that the factories return, then
// ask which class lies behind it. This helper answers by a runtime cast, so a null pointer gives
// false and a class derived from T counts as T. Sequencers that record state changes as strings
// show which one a settings object is bound to, and the world's captured log shows the wiring
// errors.
template <class T>
bool Is(const IFlowGraphParts::SettingsPtr& settings) {
    return std::dynamic_pointer_cast<T>(settings) != nullptr;
}

TEST(FlowParts, EachFactoryGivesTheGamesClass) {
    SettingsWorld f;
    GameFlowGraphParts parts;
    // Stands in for the real flow: each state change asked of it is kept as a string in its calls
    // list.
    metatest::RecordingSequencer sequencer;
    EXPECT_TRUE(Is<Sprocklet::Meta::CustomMainMenuSettings>(parts.MakeMainMenuSettings(sequencer)));
    EXPECT_TRUE(Is<IngameScreenSettings>(parts.MakeIngameScreenSettings(sequencer)));
    EXPECT_TRUE(Is<Sprocklet::Meta::CustomResultUnlockSettings>(parts.MakeResultUnlockSettings(sequencer)));
    EXPECT_TRUE(Is<Sprocklet::Meta::CustomGallerySettings>(parts.MakeGallerySettings(sequencer)));
    EXPECT_TRUE(Is<Sprocklet::Meta::CustomRouletteSettings>(parts.MakeRouletteSettings(sequencer, true)));
    EXPECT_TRUE(Is<CustomChestRoomSettings>(parts.MakeChestRoomSettings()));
    // A null argument is accepted here and still yields a settings object.
    EXPECT_TRUE(Is<Sprocklet::Meta::CustomSingleChestSettings>(parts.MakeSingleChestSettings(nullptr)));
    EXPECT_TRUE(Is<MyThreeItemsShopScreenSettings>(parts.MakeThreeItemsShopSettings()));
    EXPECT_TRUE(Is<MyPowerMeterSettings>(parts.MakePowerMeterSettings()));
    EXPECT_TRUE(Is<Modules::UiKit::Builder::CustomBuilderSettings>(parts.MakeBuilderSettings()));
    // The builder's two states are cast directly, because the helper above takes settings
    // pointers.
    EXPECT_TRUE(std::dynamic_pointer_cast<Modules::UiKit::FlowKit::CustomBuilderFreeLookState>(
        parts.MakeBuilderFreeLookState()));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<Modules::UiKit::FlowKit::CustomBuilderUnlockState>(parts.MakeBuilderUnlockState()));
    // Both temporaries live until the comparison is done, so the second object cannot reuse the
    // first one's address and differing pointers prove two objects.
    EXPECT_NE(parts.MakeThreeItemsShopSettings(), parts.MakeThreeItemsShopSettings()) << "a new object per call";
    EXPECT_FALSE(parts.IsRouletteAvailable(parts.MakeThreeItemsShopSettings())) << "not roulette settings";
}

TEST(FlowParts, SettingsChangeStateOnTheSequencerTheyWereMadeFor) {
    SettingsWorld f;
    GameFlowGraphParts parts;
    // Menu and result are made for the first sequencer, gallery and in-game for the second. A
    // factory that kept one shared sequencer would put calls in the wrong list.
    metatest::RecordingSequencer first, second;
    auto menu = std::dynamic_pointer_cast<Sprocklet::Meta::CustomMainMenuSettings>(parts.MakeMainMenuSettings(first));
    auto result =
        std::dynamic_pointer_cast<Sprocklet::Meta::CustomResultUnlockSettings>(parts.MakeResultUnlockSettings(first));
    auto gallery = std::dynamic_pointer_cast<Sprocklet::Meta::CustomGallerySettings>(parts.MakeGallerySettings(second));
    auto ingame = std::dynamic_pointer_cast<IngameScreenSettings>(parts.MakeIngameScreenSettings(second));
    // A failed cast gives null, so the test stops here rather than calling through an empty
    // pointer.
    ASSERT_TRUE(menu && result && gallery && ingame);
    // The first pair of parentheses fetches the handler and the second runs it. OnHide works the
    // same way, while the gallery and in-game calls act directly.
    menu->OnSettingsClicked()();
    result->OnHide()();
    gallery->CloseButtonOnCLick();
    ingame->OnHomeButtonPressed();
    EXPECT_EQ(first.calls, (Strings{"to_settings", "close"}));
    EXPECT_EQ(second.calls, (Strings{"to_main", "to_main"}));

    // A second sequencer does not cut the first one's settings off.
    auto later = std::dynamic_pointer_cast<Sprocklet::Meta::CustomMainMenuSettings>(parts.MakeMainMenuSettings(first));
    // The older menu is used again after the later one was made. Both clicks reach the first
    // sequencer, adding two entries there and none to the second.
    menu->OnSettingsClicked()();
    later->OnSettingsClicked()();
    EXPECT_EQ(first.calls, (Strings{"to_settings", "close", "to_settings", "to_settings"}));
    EXPECT_EQ(second.calls, (Strings{"to_main", "to_main"}));
}

TEST(FlowParts, TheQuestionsReachTheSettingsTheyAreHanded) {
    SettingsWorld f;
    GameFlowGraphParts parts;
    metatest::RecordingSequencer sequencer;
    auto shop = parts.MakeThreeItemsShopSettings();
    auto meter = parts.MakePowerMeterSettings();
    auto room = parts.MakeChestRoomSettings();
    // Both offers are open at this point because the pool still has characters that have not been
    // received.
    EXPECT_TRUE(parts.IsShopAvailable(shop));
    EXPECT_TRUE(parts.IsPowerMeterAvailable(meter));
    parts.SetBestPrizeOpenIndex(room, 4);
    EXPECT_EQ(std::dynamic_pointer_cast<CustomChestRoomSettings>(room)->BestPrizeOpenIndex(), 4);
    // Checked before the deliberate mistakes below, so the three errors counted at the end can
    // come only from what follows.
    EXPECT_TRUE(f.log->Messages(engine::LogLevel::Error).empty());

    // Receiving these six characters closes both offers. The settings objects are the ones asked
    // earlier, so the answer follows the pool's present state and not a copy taken when they were
    // made.
    for (const char* id : {"Mario", "Chemist", "Homeless", "PlumberGirl", "Ninja", "Robber"})
        f.content.pool->MarkAsReceived(id);
    EXPECT_FALSE(parts.IsShopAvailable(shop));
    EXPECT_FALSE(parts.IsPowerMeterAvailable(meter));

    // Settings of another class are a wiring error: logged, the screen skipped, nothing changed.
    EXPECT_FALSE(parts.IsShopAvailable(meter));
    // Null is handled like a wrong class: the answer is false and an error is logged.
    EXPECT_FALSE(parts.IsPowerMeterAvailable(nullptr));
    parts.SetBestPrizeOpenIndex(shop, 2);
    // Three mismatched calls, three errors: the shop question given meter settings, the meter
    // question given null, and the prize setter given shop settings.
    EXPECT_EQ(f.log->Messages(engine::LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace screenstest
