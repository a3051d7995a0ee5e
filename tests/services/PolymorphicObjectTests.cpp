// Polymorphic records: the concrete class named in the JSON is rebuilt, and nothing else is.
#include <gtest/gtest.h>

#include "engine/core/base/Exceptions.h"
#include "foundation/Json/Json.h"
#include "services/Common/PolymorphicObject.h"
#include "services/Legacy/RouletteRewardInfos.h"

namespace ServicesTest {
namespace {

// Records of the polymorphic JSON: a base of their own, one derived record, and an unrelated class.
struct RewardInfo : Vexo::HelperClasses::Polymorphic<RewardInfo> {
    int weight = 1;
};
// The second template argument is the C++ base, so a CoinsInfo carries weight as well as value and
// can be held through a RewardInfo pointer.
struct CoinsInfo : Vexo::HelperClasses::Polymorphic<CoinsInfo, RewardInfo> {
    int value = 0;
};
// Registered like the others but not derived from RewardInfo, so the tests can name a class that
// exists and still has to be refused.
struct OtherInfo : Vexo::HelperClasses::Polymorphic<OtherInfo> {};

ENGINE_REGISTER_TYPE_INLINE(RewardInfo) {
    r.Name("ServicesTest.RewardInfo").Base<Vexo::HelperClasses::PolymorphicObject>().Constructor<>();
    r.Field("weight", &RewardInfo::weight);
}
ENGINE_REGISTER_TYPE_INLINE(CoinsInfo) {
    // The registered base mirrors the C++ one. The weight field is registered on RewardInfo and
    // not repeated here.
    r.Name("ServicesTest.CoinsInfo").Base<RewardInfo>().Constructor<>();
    r.Field("value", &CoinsInfo::value);
}
ENGINE_REGISTER_TYPE_INLINE(OtherInfo) {
    r.Name("ServicesTest.OtherInfo").Base<Vexo::HelperClasses::PolymorphicObject>().Constructor<>();
}

TEST(PolymorphicObject, RebuildsTheNamedClassAndRefusesOthersBeforeBuildingThem) {
    using Vexo::HelperClasses::PolymorphicObject;
    // Done before any JSON is read, because the class is found by its registered name.
    engine::TypeRegistry::EnsureRegistered<RewardInfo, CoinsInfo, OtherInfo>();
    CoinsInfo coins;
    coins.value = 25;
    coins.weight = 3;
    // Nothing in the test assigns this field: constructing a CoinsInfo already fills in the name
    // of its own class, and serializing carries it into the JSON.
    EXPECT_EQ(coins.AssemblyQualifiedName, PolymorphicObject::QualifiedName(engine::TypeOf<CoinsInfo>()));
    const std::string json = Ondrel::Json::Serialize(coins);

    // The caller asks for the base and gets the derived object. The values 25 and 3 differ from
    // the defaults 0 and 1, so they must have come from the JSON.
    const auto read = PolymorphicObject::FromJson<RewardInfo>(json);
    ASSERT_NE(read, nullptr);
    const auto* asCoins = dynamic_cast<const CoinsInfo*>(read.get());
    ASSERT_NE(asCoins, nullptr);
    EXPECT_EQ(asCoins->value, 25);
    EXPECT_EQ(asCoins->weight, 3);

    // Absent JSON is not an error: it gives null, while a class that does not fit throws.
    EXPECT_EQ(PolymorphicObject::FromJson<RewardInfo>(std::nullopt), nullptr);
    // The JSON is valid and its class is known, but CoinsInfo is not an OtherInfo, so the
    // requested type decides.
    EXPECT_THROW(PolymorphicObject::FromJson<OtherInfo>(json), engine::InvalidCastException);
    // An unknown class name raises the same exception type as a known class of the wrong family,
    // so callers need one handler for both.
    EXPECT_THROW(PolymorphicObject::FromJson<RewardInfo>(R"({"AssemblyQualifiedName":"No.Such.Type"})"),
                 engine::InvalidCastException);
    EXPECT_THROW(PolymorphicObject::FromJson<RewardInfo>(R"({"AssemblyQualifiedName":"ServicesTest.OtherInfo"})"),
                 engine::InvalidCastException);
}

// The roulette's authored infos come back as the class their JSON names.
TEST(PolymorphicObject, RouletteInfosComeBackAsTheirOwnClass) {
    using namespace Sprocklet::Roulette;
    using Vexo::HelperClasses::PolymorphicObject;
    engine::TypeRegistry::EnsureRegistered<RouletteRewardInfo, CannonRouletteRewardInfo, CurrencyRouletteRewardInfo>();
    CurrencyRouletteRewardInfo coins;
    coins.value = 40;
    coins.WeightFromPack = 3;
    CannonRouletteRewardInfo cannon;
    cannon.skinType = Sprocklet::Upgrade::PlumberSkinType::Ninja;
    EXPECT_EQ(coins.AssemblyQualifiedName,
              PolymorphicObject::QualifiedName(engine::TypeOf<CurrencyRouletteRewardInfo>()));

    const auto readCoins = PolymorphicObject::FromJson<RouletteRewardInfo>(Ondrel::Json::Serialize(coins));
    ASSERT_NE(readCoins, nullptr);
    // Asked through the base pointer, the object still answers as the currency class.
    EXPECT_EQ(readCoins->Type(), RouletteRewardType::Currency);
    EXPECT_EQ(readCoins->WeightFromPack, 3);
    ASSERT_NE(dynamic_cast<const CurrencyRouletteRewardInfo*>(readCoins.get()), nullptr);
    // The text is the value in digits, 40 giving "40", so it also shows that the field survived
    // the round trip.
    EXPECT_EQ(dynamic_cast<const CurrencyRouletteRewardInfo&>(*readCoins).UiRewardText(), "40");

    const auto readCannon = PolymorphicObject::FromJson<RouletteRewardInfo>(Ondrel::Json::Serialize(cannon));
    ASSERT_NE(dynamic_cast<const CannonRouletteRewardInfo*>(readCannon.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const CannonRouletteRewardInfo&>(*readCannon).skinType,
              Sprocklet::Upgrade::PlumberSkinType::Ninja);
    // Siblings are refused too: both classes were read as RouletteRewardInfo above, but currency
    // JSON does not satisfy a request for the cannon class.
    EXPECT_THROW(PolymorphicObject::FromJson<CannonRouletteRewardInfo>(Ondrel::Json::Serialize(coins)),
                 engine::InvalidCastException);
}

}  // namespace
}  // namespace ServicesTest
