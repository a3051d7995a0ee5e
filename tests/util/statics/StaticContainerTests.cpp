/*
 * Checks a registry that holds one service per static type, the messages that services and
 * registry send to subscribers, and the text, time and map helpers built around them. Adding a
 * service component registers it under its type, and destroying it removes it and tells its
 * subscribers. The fixture gives each registry test its own world and captured log, since
 * registration, lookup counts and warnings are what these tests observe. The helper tests at the
 * end need no registered service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"
#include "util/Quindle/ExtensionsBase.h"
#include "util/Quindle/StaticBehaviour.h"
#include "util/Quindle/StaticContainer.h"

using namespace Quindle;
using engine::scene::SceneObject;

namespace {

// Records what it is told.
struct Listener : ISubscriber {
    // Holds copies of the messages and parameters, so they can still be examined after the sender
    // is destroyed.
    std::vector<std::pair<Message, Parameters>> heard;
    std::string Description() const override { return "listener"; }
    void SetDescription(std::string) override {}
    void Reaction(Message message, const Parameters& parameters) override { heard.emplace_back(message, parameters); }
};

// Adds nothing to the base, so it registers under the default type, StaticPattern. Two instances
// therefore compete for the same place.
class Service : public StaticBehaviour {};

class OtherService : public StaticBehaviour {
public:
    // The return type has to be qualified because, inside the class, the method's own name hides
    // the type.
    Quindle::StaticType StaticType() const override { return Quindle::StaticType::Files; }
};

// Both a component and a subscriber, so destroying its scene object destroys a subscriber that a
// service may still have listed.
class ListeningComponent : public engine::scene::Component, public Listener {};

// Expects the type as the first parameter; an empty list or a value of another type throws and
// fails the test.
StaticType KindOf(const Parameters& p) {
    return std::any_cast<StaticType>(p.at(0));
}

struct StaticFixture : ::testing::Test {
    engine::testing::World world;
    engine::CaptureLog log;
};

TEST_F(StaticFixture, SetReplacesOrRemovesAndAlwaysAnnounces) {
    Listener listener;
    // Added before the services so that both registrations are heard: first is entry 0, second is
    // entry 1, and the explicit Set below is entry 2.
    StaticContainer::Instance().AddSubscriber(&listener);
    Service& first = SceneObject::Create("First").AddComponent<Service>();
    Service& second = SceneObject::Create("Second").AddComponent<Service>();
    EXPECT_EQ(StaticContainer::Get(StaticType::StaticPattern), &second);

    StaticContainer::Set(StaticType::Analytics, nullptr);  // nothing stored: still announced
    ASSERT_EQ(listener.heard.size(), 3u);
    EXPECT_EQ(listener.heard[2].first, Message::StaticInicialized);
    EXPECT_EQ(KindOf(listener.heard[2].second), StaticType::Analytics);

    // The replaced service going away leaves the newer one registered.
    engine::scene::DestroyImmediate(&first.GetSceneObject());
    EXPECT_EQ(StaticContainer::Get(StaticType::StaticPattern), &second);
    engine::scene::DestroyImmediate(&second.GetSceneObject());
    // The service that is still registered does clear its place when destroyed, unlike the
    // replaced one above.
    EXPECT_EQ(StaticContainer::Get(StaticType::StaticPattern), nullptr);
    EXPECT_FALSE(ExtensionsBase::Exists(StaticType::StaticPattern));
    // The listener is a local variable, and the container would be left with a dangling pointer
    // once the test returns.
    StaticContainer::Instance().RemoveSubscriber(&listener);
}

// The expected numbers depend on the counter starting at zero for each type. The first typed
// lookup makes 1 and is silent, the untyped one adds nothing, and the two Instance calls make 2
// and 3, each with a warning.
TEST_F(StaticFixture, TypedLookupsAfterTheFirstWarn) {
    Service& service = SceneObject::Create("Svc").AddComponent<Service>();
    EXPECT_EQ(StaticContainer::Get<Service>(StaticType::StaticPattern), &service);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
    StaticContainer::Get(StaticType::StaticPattern);  // untyped: not counted
    ExtensionsBase::Instance<Service>(StaticType::StaticPattern);
    ExtensionsBase::Instance<Service>(StaticType::StaticPattern);
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{"Too more calls: StaticPattern=>2", "Too more calls: StaticPattern=>3"}));

    // Nothing registered still counts; a service of another type does not, and says so.
    StaticContainer::Get<Service>(StaticType::Localization);
    StaticContainer::Get<Service>(StaticType::Localization);
    EXPECT_TRUE(log->Contains("Too more calls: Localization=>2"));
    // If this mismatch were counted it would be lookup 4 for StaticPattern and add a warning. The
    // total stays at 3: two for StaticPattern and one for Localization. The message about the
    // missing static is therefore logged at another level.
    EXPECT_EQ(StaticContainer::Get<OtherService>(StaticType::StaticPattern), nullptr);
    EXPECT_TRUE(log->Contains("Static with type StaticPattern not initialized! Fix IT!"));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3u);
}

// Follows one service on a child object from creation to destruction, with the listener's messages
// as evidence. The service sits below root, yet root itself becomes persistent.
TEST_F(StaticFixture, ServicesTellSubscribersWhenTheyGoAway) {
    SceneObject& root = SceneObject::Create("Root");
    OtherService& service = root.CreateChild("Files").AddComponent<OtherService>();
    EXPECT_TRUE(root.IsPersistent());  // dontDestroy keeps the whole hierarchy
    EXPECT_EQ(service.Description(), "[Files] Files");
    service.SetDescription("Renamed");
    // The description is built from the object's name, so setting it renames the scene object.
    EXPECT_EQ(service.GetSceneObject().Name(), "Renamed");

    Listener listener;
    ExtensionsBase::AddSubscriber(StaticType::Files, &listener);
    ExtensionsBase::AddSubscriber(StaticType::Files, &listener);  // a duplicate is ignored
    EXPECT_EQ(service.Subscribers().size(), 1u);
    // A null is reported in the log and not stored, so the subscriber list stays at one entry.
    service.AddSubscriber(nullptr);
    EXPECT_TRUE(log->Contains("Subscriber is null! [Files] Renamed"));
    EXPECT_EQ(service.Subscribers().size(), 1u);

    ExtensionsBase::Event(StaticType::Files, Message::TranslateAll);
    // Destroying the root takes the child service with it, so the service reference is dangling
    // afterwards. The later Event goes by type and finds nothing.
    engine::scene::DestroyImmediate(&root);
    // One message from the event and one from the destruction. Had the duplicate subscription been
    // kept, each would have been heard twice.
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_EQ(listener.heard[0].first, Message::TranslateAll);
    EXPECT_EQ(listener.heard[1].first, Message::DestroyStatic);
    EXPECT_EQ(KindOf(listener.heard[1].second), StaticType::Files);
    ExtensionsBase::Event(StaticType::Files, Message::TranslateAll);  // nobody registered: nothing
    EXPECT_EQ(listener.heard.size(), 2u);
}

// A subscriber destroyed without unsubscribing must not be called, and must not keep the next one
// from hearing the message. The list is examined after the event, so the test does not say whether
// the entry goes at destruction or when the event is sent.
TEST_F(StaticFixture, DestroyedSubscribersAreNotCalled) {
    Service& service = SceneObject::Create("Svc").AddComponent<Service>();
    auto& gone = SceneObject::Create("Gone").AddComponent<ListeningComponent>();
    auto& kept = SceneObject::Create("Kept").AddComponent<ListeningComponent>();
    service.AddSubscriber(&gone);
    service.AddSubscriber(&kept);
    engine::scene::DestroyImmediate(&gone.GetSceneObject());
    service.Event(Message::TranslateAll, {});
    EXPECT_EQ(kept.heard.size(), 1u);
    EXPECT_EQ(service.Subscribers(), (std::vector<ISubscriber*>{&kept}));
}

TEST(ExtensionsBase, LanguageCodesBothWays) {
    using L = engine::platform::SystemLanguage;
    // Each language and each code appears once, which the round trip needs. The pairs follow this
    // table and not the language names: Catalan carries ES-LATAM and Unknown carries PT-BR.
    const std::pair<L, const char*> codes[] = {
        {L::Catalan, "ES-LATAM"},     {L::English, "EN"},    {L::French, "FR"}, {L::German, "DE"},
        {L::Italian, "IT"},           {L::Japanese, "JA"},   {L::Korean, "KO"}, {L::Portuguese, "PT-EU"},
        {L::Russian, "RU"},           {L::Spanish, "ES-EU"}, {L::Thai, "TH"},   {L::Turkish, "TR"},
        {L::ChineseSimplified, "ZN"}, {L::Unknown, "PT-BR"},
    };
    for (const auto& [language, code] : codes) {
        EXPECT_EQ(ExtensionsBase::ToSmall(language), code);
        EXPECT_EQ(ExtensionsBase::ToLanguage(std::string(code)), language) << code;
    }
    // A language without a code gives its enum name in lower case, so the result is not
    // necessarily a short code.
    EXPECT_EQ(ExtensionsBase::ToSmall(L::Arabic), "arabic");
    EXPECT_EQ(ExtensionsBase::ToSmall(L::ChineseTraditional), "chinesetraditional");
    // Full names match whatever their case, while codes must match exactly. Text that matches
    // neither, including empty text, gives Afrikaans.
    const std::pair<const char*, L> names[] = {
        {"en", L::Afrikaans},  // codes match by case, and "en" names no language
        {"french", L::French}, {"GERMAN", L::German}, {"Klingon", L::Afrikaans}, {"", L::Afrikaans},
    };
    for (const auto& [text, language] : names)
        EXPECT_EQ(ExtensionsBase::ToLanguage(std::string(text)), language) << text;
    // The cast picks the overload taking a pointer, where null gives the same fallback as unknown
    // text.
    EXPECT_EQ(ExtensionsBase::ToLanguage(static_cast<const std::string*>(nullptr)), L::Afrikaans);
}

TEST(ExtensionsBase, FormatStringWrapsColourSizeThenStyles) {
    // The nesting does not follow the order of the format text: colour is innermost, then size,
    // then styles in their listed order, so "b,i" puts i outside b. Names are matched without
    // regard to case, and unknown names or parts without a colon are ignored.
    const std::tuple<const char*, const char*, const char*> rows[] = {
        {"Hi", "color:red;style:b,i", "<i><b><color=red>Hi</color></b></i>"},
        {"Hi", "", "Hi"},
        {"Hi", "SIZE:20;color:#FFF", "<size=20><color=#FFF>Hi</color></size>"},
        {"Hi", "weight:bold;nonsense", "Hi"},
    };
    for (const auto& [text, format, expected] : rows) EXPECT_EQ(ExtensionsBase::FormatString(text, format), expected);
    // The two names differ only in case and so count as the same one given twice, which throws.
    EXPECT_THROW(ExtensionsBase::FormatString("Hi", "color:red;Color:blue"), engine::ArgumentException);
    EXPECT_EQ(ExtensionsBase::Color("Hi", "red"), "<color=red>Hi</color>");
}

TEST(ExtensionsBase, TimesAndTypedReads) {
    engine::testing::World world;
    // Two dates in one frame each get their own timestamp.
    const engine::DateTime a = engine::DateTime::UnixEpoch().AddTicks(10 * engine::TimeSpan::TicksPerSecond);
    const engine::DateTime b = engine::DateTime::UnixEpoch().AddTicks(20 * engine::TimeSpan::TicksPerSecond);
    EXPECT_DOUBLE_EQ(ExtensionsBase::GetTimestamp(a), 10.0);
    EXPECT_DOUBLE_EQ(ExtensionsBase::GetTimestamp(b), 20.0);
    {
        // A local date with the ticks of the UTC one asked just before is another instant (UTC+9 here).
        world.Clock().SetLocalOffsetTicks(9 * 3600 * engine::TimeSpan::TicksPerSecond);
        const engine::DateTime utc = engine::DateTime(2024, 5, 6, 12, 0, 0, engine::DateTimeKind::Utc);
        const engine::DateTime local(utc.Ticks(), engine::DateTimeKind::Local);
        // The UTC date is asked on both sides of the local date with equal ticks, so an answer
        // remembered by tick count alone would fail. Local noon at UTC+9 is 03:00 UTC, hence 9 *
        // 3600 = 32400 seconds less.
        const double utcStamp = ExtensionsBase::GetTimestamp(utc);
        EXPECT_DOUBLE_EQ(ExtensionsBase::GetTimestamp(local), utcStamp - 9 * 3600.0);
        EXPECT_DOUBLE_EQ(ExtensionsBase::GetTimestamp(utc), utcStamp);
        world.Clock().SetLocalOffsetTicks(0);
    }
    EXPECT_EQ(ExtensionsBase::GetTimeString(engine::DateTime(2024, 5, 6, 7, 8, 9)), "07:08:09");
    EXPECT_EQ(ExtensionsBase::ToDateTime(std::int64_t{10}).ToUniversalTime(), a);

    // The index counts only entries of the requested type. The strings are x and y, so string 1 is
    // y although it sits at position 3. There is a single int, so int 1 gives the default 0.
    const Parameters parameters{std::any(), std::string("x"), 3, std::string("y")};
    EXPECT_EQ(ExtensionsBase::Get<std::string>(parameters, 1), "y");
    EXPECT_EQ(ExtensionsBase::Get<int>(parameters, 0), 3);
    EXPECT_EQ(ExtensionsBase::Get<int>(parameters, 1), 0);

    engine::CaptureLog log;
    const ObjectMap map{{"n", std::string("2.5")}, {"i", std::int64_t{7}}, {"s", std::string("text")}};
    // Numbers are read from text as well as from stored integers, and a null map gives 0 and a log
    // line.
    EXPECT_DOUBLE_EQ(ExtensionsBase::ExtractNumber(&map, "n"), 2.5);
    EXPECT_DOUBLE_EQ(ExtensionsBase::ExtractNumber(&map, "i"), 7.0);
    EXPECT_DOUBLE_EQ(ExtensionsBase::ExtractNumber(nullptr, "n"), 0.0);
    EXPECT_EQ(ExtensionsBase::Extract<std::string>(&map, "s", "d"), "text");
    // A value that can't be converted and a missing key both give the caller's default. The log is
    // what tells the two apart.
    EXPECT_EQ(ExtensionsBase::Extract<int>(&map, "s", 4), 4);
    EXPECT_EQ(ExtensionsBase::Extract<int>(&map, "absent", 5), 5);
    EXPECT_TRUE(log->Contains("Dictionary is null! 'n'"));
    EXPECT_TRUE(log->Contains("Can't convert 's' to format 'int'"));
    EXPECT_TRUE(log->Contains("Key was not found 'absent'"));
}

}  // namespace
