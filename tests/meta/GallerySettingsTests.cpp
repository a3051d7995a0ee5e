// The game's gallery settings: the initially opened items marked received on every entry, coins
// through the currency service, and the close callback's transition.
#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "SettingsFakes.h"
#include "meta/Gallery/CustomGallerySettings.h"

namespace metatest {
namespace {

using Sprocklet::Meta::CustomGallerySettings;

// The tests construct CustomGallerySettings over a pool from PoolFixture and the recording fakes,
// call the callbacks that the settings hand out, and check what reached the fakes. Received marks
// are counted in the stored text as well, because IsReceived gives the same answer for one mark
// and for two. The initially opened ids are filled in before the settings are built, since
// construction is what marks them.
class CustomGallerySettingsTest : public PoolFixture {};

// How often `id` stands in the stored pool state (received ids are appended, duplicates included).
int TimesStored(const std::string& stored, const std::string& id) {
    int n = 0;
    // The quotes make the match exact, so "A" is not found inside "AB". Each search resumes one
    // character past the last hit: a stored ["A","B","A"] gives 2, and no hit gives 0.
    for (auto at = stored.find('"' + id + '"'); at != std::string::npos; at = stored.find('"' + id + '"', at + 1)) ++n;
    return n;
}

TEST_F(CustomGallerySettingsTest, EveryEntryAndEveryOpenedItemMarkTheirIdsReceivedAgain) {
    auto pool = MakePool({{"L", {"A", "B"}}}, true);
    pool->initiallyOpenedRewardsIds = {"A", "B"};
    auto sequencer = std::make_shared<RecordingSequencer>();
    auto currency = std::make_shared<FakeCurrency>();

    CustomGallerySettings first(sequencer, pool, nullptr, currency, 40);
    EXPECT_TRUE(pool->IsReceived("A"));
    EXPECT_TRUE(pool->IsReceived("B"));
    // This count is the baseline. The later checks compare growth against it, so they hold even if
    // one entry leaves the id in the text more than once.
    const int once = TimesStored(Stored(), "A");
    ASSERT_GE(once, 1);

    CustomGallerySettings second(sequencer, pool, nullptr, currency, 40);
    EXPECT_EQ(TimesStored(Stored(), "A"), once + 1) << "a second entry marks the id again";
    EXPECT_EQ(TimesStored(Stored(), "B"), once + 1);
    auto reward = std::make_shared<Modules::UiKit::Rewards::Reward>();
    reward->Id = "A";
    second.OnItemOpened()("L", reward);
    EXPECT_EQ(TimesStored(Stored(), "A"), once + 2);
    // C is in neither the list nor the initially opened ids, so only the callback can have marked
    // it.
    reward->Id = "C";
    second.OnItemOpened()("L", reward);
    EXPECT_TRUE(pool->IsReceived("C"));
}

TEST_F(CustomGallerySettingsTest, CoinsGoThroughTheCurrencyAndCloseGoesToTheMenu) {
    auto pool = MakePool({{"L", {"A"}}}, true);
    auto sequencer = std::make_shared<RecordingSequencer>();
    auto currency = std::make_shared<FakeCurrency>();
    currency->money = 300;
    CustomGallerySettings settings(sequencer, pool, nullptr, currency, 40);
    EXPECT_EQ(settings.Reward(), 40);
    EXPECT_EQ(settings.GetCurrency()(), 300);
    settings.AddCurrency()(40, "ad_watch", "rewarded");
    settings.SpendMoney()(100, "A");
    // 300 + 40 - 100 = 240: earning and spending both reach the same currency object.
    EXPECT_EQ(currency->money, 240);
    EXPECT_EQ(currency->earned, (std::vector<std::string>{"40:ad_watch:rewarded"}));
    EXPECT_EQ(settings.SelectedTab(), 0);
    EXPECT_EQ(settings.ScrollDirection(), Modules::UiKit::GalleryScrollDirection::Default);
    settings.OnItemSelected()("L", nullptr);  // no shop service: nothing to wear, nothing thrown
    settings.CloseButtonOnCLick();
    EXPECT_EQ(sequencer->calls, (std::vector<std::string>{"to_main"}));
}

}  // namespace
}  // namespace metatest
