/*
 * Pins down the results of the extension helpers for text, time, lists, numbers, colours, scene
 * objects, enums and versions, with the weight on edge cases: empty or null input, indices out of
 * range, swapped bounds and unparsable text. Most tests are tables or direct calls without shared
 * state. The scene test needs the world held by its fixture, and the shuffle test reseeds the
 * engine's global generator. Expected values come from the helpers' exact rules, such as cutting
 * instead of rounding, so a changed rule shows up here first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "tests/support/World.h"
#include "util/Extensions/ArrayExtension.h"
#include "util/Extensions/BaseExtension.h"
#include "util/Extensions/CollectionExtensions.h"
#include "util/Extensions/ColorExtension.h"
#include "util/Extensions/NumericExtension.h"
#include "util/Extensions/RunaClassesExtension.h"
#include "util/Extensions/SceneNodeExtension.h"
#include "util/Extensions/StringExtension.h"
#include "util/Extensions/TimeSpanExtension.h"
#include "util/Extensions/TransformExtension.h"
#include "util/Extensions/Vector2i.h"
#include "util/Extensions/VectorExtension.h"

using engine::TimeSpan;
using namespace engine::scene;

namespace {

// Digits are cut, not rounded: 1999 gives 1.9k. One decimal is kept below a hundred units and
// dropped when it is zero, so 12045 gives 12k, while 123456 gives 123k. M is the largest unit,
// hence 1234M. Numbers inside a text are converted on their own: in "10/25000" only the second is
// large enough to change.
TEST(StringExtensionTest, ShortNumberFormRows) {
    const struct {
        const char* in;
        const char* out;
    } rows[] = {
        {"999", "999"},          {"1000", "1k"},
        {"1500", "1.5k"},        {"1999", "1.9k"},
        {"12345", "12.3k"},      {"12045", "12k"},
        {"123456", "123k"},      {"1000000", "1M"},
        {"1050000", "1M"},       {"1234567", "1.2M"},
        {"12345678", "12.3M"},   {"123456789", "123M"},
        {"1234567890", "1234M"}, {"Cost 2500 coins", "Cost 2.5k coins"},
        {"10/25000", "10/25k"},  {"", ""},
        {"abc", "abc"},          {"1500x", "1.5kx"},
    };
    for (const auto& row : rows) EXPECT_EQ(StringExtension::GetShortNumberForm(row.in), row.out) << row.in;
}

// Edge cases of the text helpers: no underscore is put before the first capital, a missing search
// text leaves the input as it was, and removing control characters keeps the newline. 70000 does
// not fit an unsigned short, whose maximum is 65535, so the fallback 7 comes back.
TEST(StringExtensionTest, TextHelpers) {
    EXPECT_EQ(StringExtension::PascalToSnakeCase("PascalCase"), "pascal_case");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("ABc"), "a_bc");
    EXPECT_EQ(StringExtension::PascalToSnakeCase(""), "");
    EXPECT_EQ(StringExtension::PascalToSnakeCase("already"), "already");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("a-b-c", "-", "+"), "a-b+c");
    EXPECT_EQ(StringExtension::ReplaceLastOccurrence("abc", "x", "+"), "abc");
    EXPECT_EQ(StringExtension::RemoveCharsControl("a\tb\nc\r"), "ab\nc");
    EXPECT_EQ(StringExtension::RemoveCharsWhiteSpace("a b\tc"), "ab\tc");
    EXPECT_EQ(StringExtension::ParseInt("12", 5), 12);
    EXPECT_EQ(StringExtension::ParseInt("x", 5), 5);
    EXPECT_EQ(StringExtension::ParseUShort("70000", 7), 7);
    EXPECT_EQ(StringExtension::LastIndexOf("a1b2", [](char c) { return c >= '0' && c <= '9'; }), 3);
    EXPECT_EQ(StringExtension::IndexOf("ab", [](char c) { return c == 'z'; }), -1);
}

// The formats treat days differently. For 1 day and 2 hours the fixed forms show only the hour
// part, 02, and the timer counts 2 * 60 = 120 minutes without the day, but the short form adds the
// day in: 24 + 2 = 26 hours. A negative span reads as zero in the fixed forms, while the other two
// carry the sign into the seconds.
TEST(TimeSpanExtensionTest, Formats) {
    const TimeSpan dayAndTwoHours(1, 2, 0, 0);
    const TimeSpan mixed(0, 2, 5, 9);
    const TimeSpan negative = TimeSpan::FromSeconds(-5);
    const struct {
        TimeSpan t;
        std::string hhmmss, hhmm, mmss, timer, shortTime;
    } rows[] = {
        {dayAndTwoHours, "02:00:00", "02:00", "00:00", "120:00", "26:00:00"},
        {mixed, "02:05:09", "02:05", "05:09", "125:09", "2:05:09"},
        {TimeSpan::Zero(), "00:00:00", "00:00", "00:00", "00:00", "0:00:00"},
        {negative, "00:00:00", "00:00", "00:00", "00:-05", "0:00:-05"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TimeSpanExtension::ToHHMMSS(r.t), r.hhmmss);
        EXPECT_EQ(TimeSpanExtension::ToHHMM(r.t), r.hhmm);
        EXPECT_EQ(TimeSpanExtension::ToMMSS(r.t), r.mmss);
        EXPECT_EQ(TimeSpanExtension::ToTimerString(r.t), r.timer);
        EXPECT_EQ(TimeSpanExtension::ToShortTimeString(r.t), r.shortTime);
    }
}

TEST(ArrayExtensionTest, ShuffleFromTheEnd) {
    std::vector<std::string> list{"a", "b", "c"};
    // With a draw that returns the lower bound, the walk from the end swaps positions 2 and 0,
    // giving c, b, a, and then 1 and 0, giving b, c, a.
    ArrayExtension::Shuffle(list, [](int min, int) { return min; });
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "a"}));

    // The default draw is the engine's seeded generator: the same seed, the same order.
    std::vector<int> first{1, 2, 3, 4, 5, 6, 7, 8}, second = first;
    // The generator's state is global and moves on with the first shuffle, so it is seeded again
    // before the second.
    engine::Random::InitState(7);
    ArrayExtension::Shuffle(first);
    engine::Random::InitState(7);
    ArrayExtension::Shuffle(second);
    EXPECT_EQ(first, second);
    // Comparing as multisets shows that the shuffle only reorders: no item is lost or doubled.
    std::multiset<int> items(first.begin(), first.end());
    EXPECT_EQ(items, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ArrayExtensionTest, EmptyListsAndBadFactoriesNeverIndexOutside) {
    engine::CaptureLog log;
    const std::vector<int> empty;
    // Reading from an empty or null list yields the type's default value, 0 or an empty string.
    // Dequeue differs: it throws, so callers must check for emptiness first.
    EXPECT_EQ(ArrayExtension::RandomObject(empty), 0);
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<std::string>{}), "");
    EXPECT_TRUE(ArrayExtension::RandomObjects(empty, 3).empty());
    EXPECT_EQ(ArrayExtension::FirstObject(empty), 0);
    EXPECT_EQ(ArrayExtension::LastObject(empty), 0);
    EXPECT_EQ(ListExtensions::First<int>(nullptr), 0);
    std::vector<int> none;
    ArrayExtension::Shuffle(none);
    EXPECT_THROW(ListExtensions::Dequeue(none), engine::ArgumentOutOfRangeException);

    // The factory returns `max`, which is one past the last index. The draw is refused and the
    // default comes back.
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<int>{4, 5}, [](int, int max) { return max; }), 0);
    std::vector<int> list{1, 2, 3};
    // An index beyond the bounds causes no swap, so the order stays as it was.
    ArrayExtension::Shuffle(list, [](int, int max) { return max + 1; });
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    // The capture opened at the top of the test, so this total covers all the calls above. Another
    // failing call placed before this line changes it.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(ArrayExtension::RandomObject(std::vector<int>{9}), 9);
}

TEST(ArrayExtensionTest, RandomObjectsTakesDistinctPositions) {
    const std::vector<int> five{1, 2, 3, 4, 5};
    // Asking for 0 items still yields one, and asking for 9 of five yields all five. The source
    // values are distinct, so a set of size 3 proves that three different positions were taken.
    EXPECT_EQ(ArrayExtension::RandomObjects(five, 0).size(), 1u);
    const auto all = ArrayExtension::RandomObjects(five, 9);
    EXPECT_EQ(std::set<int>(all.begin(), all.end()), (std::set<int>{1, 2, 3, 4, 5}));
    const auto three = ArrayExtension::RandomObjects(five, 3);
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
}

TEST(ArrayExtensionTest, ListOperations) {
    std::vector<int> list{1, 2};
    EXPECT_FALSE(ArrayExtension::AddExclusive(list, 2));
    EXPECT_TRUE(ArrayExtension::AddExclusive(list, 3));
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, 99, 4));  // clamped to the end
    // A negative index is clamped to the front, as a too large one is to the end.
    EXPECT_TRUE(ArrayExtension::InsertExclusive(list, -5, 0));
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 4}));
    // The difference goes both ways: 2 is in both lists and drops out, 1 and 3 remain from the
    // first and 4 from the second.
    EXPECT_EQ(ArrayExtension::Diff(std::vector<int>{1, 2, 3}, std::vector<int>{2, 4}), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(ArrayExtension::RemoveAt(list, 1), (std::vector<int>{0, 2, 3, 4}));
    // An index past the end removes nothing.
    EXPECT_EQ(ArrayExtension::RemoveAt(list, 9), list);

    std::vector<int*> a{nullptr, &list[0]}, b{&list[1], &list[0]};
    EXPECT_TRUE(ArrayExtension::ArrayEqual(&a, &b));  // a missing first element is not compared
    // The null exemption holds only for the first list. With the lists swapped, the null stands in
    // the second and counts as a difference, so the order of arguments matters.
    EXPECT_FALSE(ArrayExtension::ArrayEqual(&b, &a));
    EXPECT_FALSE(ArrayExtension::ArrayEqual<int*>(nullptr, &a));
    // Searching for null reports false even though `a` holds a null.
    EXPECT_FALSE(ArrayExtension::ArrayContains(&a, static_cast<int*>(nullptr)));

    std::vector<std::vector<int>> grid(2, std::vector<int>(2));
    std::vector<std::pair<int, int>> order;
    ArrayExtension::FillWith(grid, [&](int i, int j) {
        order.emplace_back(i, j);
        return i * 10 + j;
    });
    // The first index runs fastest: (0,0), (1,0), (0,1), (1,1). A factory with side effects
    // depends on this order.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(grid[1][0], 10);
    std::vector<int> init;
    EXPECT_EQ(ArrayExtension::InitWith(
                  init, [](int i) { return i * i; }, 3),
              (std::vector<int>{0, 1, 4}));
    std::vector<int> sized{1, 2, 3};
    // With the flag set, a list longer than asked keeps its 3 items. Without it the length must
    // match exactly, and the result holds fresh zeros instead of the old 1 and 2.
    EXPECT_EQ(ArrayExtension::EnsureLength(sized, 2, true).size(), 3u);
    EXPECT_EQ(ArrayExtension::EnsureLength(sized, 2), (std::vector<int>{0, 0}));

    std::vector<int> visited;
    ArrayExtension::ForEach(std::vector<int>{1, 2, 3}, [&](int v) {
        visited.push_back(v);
        // Returning true stops the walk, so 3 is not visited.
        return v == 2;
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
}

TEST(NumericAndVectorTest, Values) {
    // The bounds are swapped on purpose, with 10 as lower and 0 as upper. The lower one is tested
    // first: 5 is below 10 and gives 10, while 15 passes that test, exceeds 0 and gives 0.
    EXPECT_EQ(NumericExtension::Clamp(5, 10, 0), 10);
    EXPECT_EQ(NumericExtension::Clamp(15, 10, 0), 0);
    // Cut drops digits towards zero; rounding would give -1.28.
    EXPECT_FLOAT_EQ(NumericExtension::Cut(-1.279f, 2), -1.27f);
    EXPECT_TRUE(NumericExtension::IsOdd(-3));
    // Several spaces count as one separator. A wrong number of parts gives (0, 0), but a single
    // unreadable part becomes 0 and the other is kept.
    EXPECT_EQ(Vector2i("3  -4"), Vector2i(3, -4));
    EXPECT_EQ(Vector2i("1 2 3"), Vector2i(0, 0));
    EXPECT_EQ(Vector2i("x 2"), Vector2i(0, 2));
    EXPECT_EQ(Vector2i(Vector2i(7, -1).ToString()), Vector2i(7, -1));
    // The distance is the sum of the axis differences, 3 + 2 = 5, not the straight line.
    EXPECT_EQ(Vector2i::Distance({1, 1}, {-2, 3}), 5);
    EXPECT_EQ(VectorExtension::Translate(engine::Vector2{1, 2}, 1, 1, 5), (engine::Vector3{2, 3, 5}));
    EXPECT_EQ(VectorExtension::Add(engine::Vector3{1, 2, 3}, engine::Vector2{1, 1}), (engine::Vector3{2, 3, 3}));
    EXPECT_TRUE(VectorExtension::CompareTo(engine::Vector2{0, 0}, engine::Vector2{0.05f, -0.05f}, 0.1f));
    // The tolerance is exclusive: a difference equal to it already fails.
    EXPECT_FALSE(VectorExtension::CompareTo(engine::Vector2{0, 0}, engine::Vector2{0.1f, 0}, 0.1f));
}

TEST(ColorExtensionTest, HexPackingAndHue) {
    EXPECT_EQ(Color32Extension::ToHex({255, 0, 0, 255}), "#FF0000FF");
    // Channels are rounded: 0.5 * 255 = 127.5 becomes 128, which is 80 in hex.
    EXPECT_EQ(ColorExtension::ToHex(engine::Color(0.f, 0.5f, 1.f, 0.f)), "#0080FF00");
    const engine::Color32 c{0x12, 0x34, 0x56, 0x78};
    // Alpha takes the highest byte, followed by red, green and blue, unlike ToHex, which puts
    // alpha last.
    EXPECT_EQ(Color32Extension::ToUInt(c), 0x78123456u);
    EXPECT_EQ(Color32Extension::ToColor32(Color32Extension::ToUInt(c)), c);
    // The shift saturates, so 250 + 10 stops at 255, and alpha is left alone.
    EXPECT_EQ(Color32Extension::Shift({250, 10, 0, 7}, 10), (engine::Color32{255, 20, 10, 7}));
    // Brightness is the mean of the largest and smallest channel: (1 + 0.5) / 2 = 0.75 in the last
    // row. Grey has no hue or saturation, and both read as 0.
    const struct {
        engine::Color c;
        float hue, saturation, brightness;
    } rows[] = {
        {{1, 0, 0}, 0, 1, 0.5f},   {{0, 1, 0}, 120, 1, 0.5f},        {{0, 0, 1}, 240, 1, 0.5f},
        {{1, 0, 1}, 300, 1, 0.5f}, {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f}, {{1, 0.5f, 0.5f}, 0, 1, 0.75f},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(ColorExtension::GetHue(r.c), r.hue, 1e-4);
        EXPECT_NEAR(ColorExtension::GetSaturation(r.c), r.saturation, 1e-4);
        EXPECT_NEAR(ColorExtension::GetBrightness(r.c), r.brightness, 1e-4);
    }
}

TEST(CollectionExtensionsTest, HelpersAndSets) {
    std::vector<int> array{1, 2, 3};
    // Index 5 is outside the array and deletes nothing; index 0 then removes the 1. Adding appends
    // a default 0 and returns it.
    Modules::General::HelperClasses::ArrayHelper::DeleteArrayElement(array, 5);
    Modules::General::HelperClasses::ArrayHelper::DeleteArrayElement(array, 0);
    EXPECT_EQ(Modules::General::HelperClasses::ArrayHelper::AddArrayElement(array), 0);
    EXPECT_EQ(array, (std::vector<int>{2, 3, 0}));
    std::set<int> set{5, 7};
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(&set, 1), 7);
    // An index past the end and a null set both give the default value.
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear(&set, 2), 0);
    EXPECT_EQ(HashSetExtensions::ItemAtIndexLinear<std::set<int>>(nullptr, 0), 0);
}

struct SceneExtensionTest : ::testing::Test {
    engine::testing::World world;
};

struct Marker : Component {};

// Works on one chain, A over B over C, whose scales, activity and markers change as the test goes
// on. Later checks rely on the earlier steps, so their order matters.
TEST_F(SceneExtensionTest, TransformsAndSearches) {
    SceneObject& a = SceneObject::Create("A");
    SceneObject& b = a.CreateChild("B");
    SceneObject& c = b.CreateChild("C");
    EXPECT_EQ(TransformExtension::FullTransformName(a.GetTransform()), "/A");
    EXPECT_EQ(TransformExtension::FullTransformName(c.GetTransform()), "/A/B/C");

    a.GetTransform().SetLocalScale({2, 4, 0});
    b.GetTransform().SetLocalPosition({1, 2, 3});
    b.GetTransform().SetLocalScale({5, 5, 5});
    // The reset clears x and y, takes 7 as the new z and puts the scale back to one.
    RunaClassesExtension::LocalReset(b.GetTransform(), 7);
    EXPECT_EQ(b.GetTransform().LocalPosition(), (engine::Vector3{0, 0, 7}));
    EXPECT_EQ(b.GetTransform().LocalScale(), engine::Vector3::One());
    // The parent is scaled 2 and 4 in x and y, so the local scale has to become 0.5 and 0.25 for a
    // global scale of one.
    RunaClassesExtension::SetGlobalScale(b.GetTransform(), {1, 1, 1});
    EXPECT_FLOAT_EQ(b.GetTransform().LossyScale().x, 1.f);
    EXPECT_FLOAT_EQ(b.GetTransform().LossyScale().y, 1.f);
    EXPECT_TRUE(std::isfinite(b.GetTransform().LocalScale().z));  // a zero parent axis does not divide by zero
    // Gives A a scale without a zero axis before a world position is set further down the chain.
    a.GetTransform().SetLocalScale({2, 2, 2});
    TransformExtension::SetGlobalPositionY(c.GetTransform(), 9);
    EXPECT_NEAR(c.GetTransform().Position().y, 9.f, 1e-3);

    SceneNodeExtension::SetLayerRecursively(a, 5);
    EXPECT_EQ(c.Layer(), 5);

    Marker& onA = a.AddComponent<Marker>();
    Marker& onC = c.AddComponent<Marker>();
    b.SetActive(false);
    EXPECT_EQ(SceneNodeExtension::FindComponentInChildren<Marker>(&b), &onC);  // activity ignored
    std::vector<Marker*> found;
    // The search includes the start object and lists the parent's marker before the one further
    // down.
    SceneNodeExtension::FindComponentsInChildren(&a, found);
    EXPECT_EQ(found, (std::vector<Marker*>{&onA, &onC}));
    EXPECT_EQ(SceneNodeExtension::FindComponentInParent<Marker>(&c), &onC);
    // Unlike the search above, this one starts at the parent, so C's own marker is skipped and A,
    // which has no parent, yields null.
    EXPECT_EQ(SceneNodeExtension::GetComponentOnlyInParent<Marker>(&c), &onA);
    EXPECT_EQ(SceneNodeExtension::GetComponentOnlyInParent<Marker>(&a), nullptr);

    engine::Ref<Marker> cached;
    // B has no marker, so the first call adds one. The second must return the same one, which the
    // count of 1 confirms.
    Marker& required = SceneNodeExtension::GetRequiredComponent(b, cached);
    EXPECT_EQ(&SceneNodeExtension::GetRequiredComponent(b, cached), &required);
    EXPECT_EQ(b.GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(RunaClassesExtension::GetRootComponent<Marker>(), &onA);

    EXPECT_TRUE(ObjectExtension::IsNull(static_cast<Marker*>(nullptr)));
    engine::Ref<Marker> ref(&onA);
    DestroyImmediate(&onA);
    // The destroyed marker is checked through the Ref, because the plain reference `onA` may no
    // longer be used here.
    EXPECT_TRUE(ObjectExtension::IsNull(ref));
    EXPECT_FALSE(ObjectExtension::IsNull(&onC));
}

}  // namespace

namespace utilenum {
// Declared out of numeric order and with a negative value, so that the sorting in the test below
// is visible.
enum class Mood { Calm = 2, Angry = -1, Happy = 0 };
ENGINE_REGISTER_TYPE_INLINE(Mood) {
    r.Name("UtilTests.Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry).Value("Happy", Mood::Happy);
}
}  // namespace utilenum

namespace {
TEST(BaseExtensionTest, EnumValuesInUnsignedOrder) {
    using utilenum::Mood;
    // Compared as unsigned numbers, -1 is the largest value, so Angry comes after 0 and 2.
    EXPECT_EQ(BaseExtension::GetEnumValues<Mood>(), (std::vector<Mood>{Mood::Happy, Mood::Calm, Mood::Angry}));
}

TEST(BaseExtensionTest, ToVersionReadsTwoToFourDottedNumbers) {
    const struct {
        const char* text;
        // Parts that the text leaves out are stored as -1. Spaces around a part and a leading plus
        // sign are accepted.
        Version expected;
    } rows[] = {{"1.2", {1, 2, -1, -1}}, {"1.2.3", {1, 2, 3, -1}}, {" 10 . +2.0.7 ", {10, 2, 0, 7}}};
    for (const auto& row : rows) {
        EXPECT_EQ(BaseExtension::ToVersion(row.text), row.expected) << row.text;
        EXPECT_EQ(BaseExtension::ToVersion(BaseExtension::ToVersion(row.text).ToString()), row.expected);
    }
    EXPECT_EQ(BaseExtension::ToVersion("1.2.3").ToString(), "1.2.3");
    // The absent third part is -1 and so sorts below an explicit 0.
    EXPECT_LT(BaseExtension::ToVersion("1.2"), BaseExtension::ToVersion("1.2.0")) << "an absent part sorts first";
    // Parts compare as numbers, 9 before 10; as text the order would be reversed.
    EXPECT_LT(BaseExtension::ToVersion("1.9"), BaseExtension::ToVersion("1.10"));
    // The exception type tells the failures apart: a wrong number of parts here, then parts that
    // are not a number or do not fit an int, and last a negative part.
    for (const char* text : {"1", "", "1.2.3.4.5"})
        EXPECT_THROW(BaseExtension::ToVersion(text), engine::ArgumentException) << text;
    for (const char* text : {"1.x", "1..2", "1.2.", "1.99999999999"})
        EXPECT_THROW(BaseExtension::ToVersion(text), engine::FormatException) << text;
    EXPECT_THROW(BaseExtension::ToVersion("1.-2"), engine::ArgumentOutOfRangeException);
}
}  // namespace
