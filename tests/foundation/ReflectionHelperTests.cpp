/*
 * Looks up fields, properties and methods by name on one small sample type, and on a type that
 * inherits from it, and checks what comes back when a name, type, object or flag does not fit.
 * Fields and two instance methods come from the type registry; properties and class-level methods
 * are added to ReflectedMembers during static initialization, so they are there before a test asks
 * for them. Tests make their own objects and pass the address along with the type to search. The
 * static total is shared by them all, so a test that changes it must put it back. The last test is
 * apart from this and checks the stack trace of an assertion exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/Assertions/AssertionException.h"
#include "foundation/Reflection/ReflectionHelper.h"

using Modules::Trellon::Reflection::BindingFlags;
using Modules::Trellon::Reflection::ReflectedMembers;
using Modules::Trellon::Reflection::ReflectionHelper;

namespace ReflectionTest {
struct Sample {
    // The starting 3 is the base of many expected numbers below, so changing it changes those too.
    int count = 3;
    std::string label;
    // One value for the whole process, not one per object.
    static int total;
    void Bump() { ++count; }
    void Add(int n) { count += n; }

    // Properties: Count (read, write), Label (read only), Total (class-level).
    int Count() const { return count; }
    void SetCount(int value) { count = value; }
    const std::string& Label() const { return label; }
    static int Total() { return total; }
    static void SetTotal(int value) { total = value; }
    static std::string Join(std::string a, int b) { return a + std::to_string(b); }
    static void Reset() { total = 0; }
};
int Sample::total = 10;
// The registry knows the fields and the two instance methods. Join and Reset are left to
// ReflectedMembers, so method lookups in the tests cover both sources.
ENGINE_REGISTER_TYPE_INLINE(Sample) {
    r.Field("count", &Sample::count).Field("label", &Sample::label).StaticField("total", &Sample::total);
    r.Method("Bump", &Sample::Bump).Method("Add", &Sample::Add);
}
// Has a virtual destructor and a field so that it takes up room ahead of the Sample part in
// Derived. The address of a Derived and the address of its Sample part then differ, and an
// accessor has to shift the pointer before using it.
struct Other {
    virtual ~Other() = default;
    int padding = 0;
};
// Inherits Sample's properties through a base that does not start the object.
struct Derived : Other, Sample {};
ENGINE_REGISTER_TYPE_INLINE(Derived) {
    r.Base<Sample>();
}

// The variable exists so that the lambda runs once at static initialization; its value is not
// read.
const bool registeredMembers = [] {
    // Label is given no setter, which makes it read only. The names listed for Join are the ones
    // its compiled callback reports later. The closing false on Reset keeps it out of public
    // lookups.
    ReflectedMembers::For<Sample>()
        .Property("Count", &Sample::Count, &Sample::SetCount)
        .Property("Label", &Sample::Label)
        .StaticProperty("Total", &Sample::Total, &Sample::SetTotal)
        .StaticMethod("Join", &Sample::Join, {"a", "b"})
        .StaticMethod("Reset", &Sample::Reset, {}, false);
    return true;
}();
}  // namespace ReflectionTest

using ReflectionTest::Derived;
using ReflectionTest::Sample;

// The object argument picks the kind of field: with an object only instance fields are found, with
// null only class-level ones.
TEST(ReflectionHelper, FieldsByNameFollowTheLookupRule) {
    Sample sample;
    const auto type = engine::TypeOf<Sample>();
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &sample, "count"), 3);
    ReflectionHelper::SetFieldValue(type, &sample, "count", engine::Any(8));
    EXPECT_EQ(sample.count, 8);
    // An unknown name and an empty type both read as nullopt, while a field that exists with
    // another type throws. A caller can therefore tell "not there" from "asked for wrongly".
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &sample, "missing"), std::nullopt);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(engine::TypeId(), &sample, "count"), std::nullopt);
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, &sample, "label"), engine::InvalidCastException);
    // Without an object only class-level fields are found.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, nullptr, "total"), 10);
    // Both directions are checked: count needs an object, and total is hidden as soon as one is
    // given.
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(type, nullptr, "count"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(type, &sample, "total"), nullptr);
}

// Properties follow the same object-or-null rule as fields, but go through the accessors given to
// ReflectedMembers.
TEST(ReflectionHelper, PropertiesByNameFollowTheLookupRule) {
    Sample sample;
    sample.label = "tap";
    const auto type = engine::TypeOf<Sample>();
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(type, &sample, "Count"), 3);
    ReflectionHelper::SetPropertyValue(type, &sample, "Count", engine::Any(8));
    EXPECT_EQ(sample.count, 8);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<std::string>(type, &sample, "Label"), "tap");
    EXPECT_THROW(ReflectionHelper::GetPropertyValue<int>(type, &sample, "Label"), engine::InvalidCastException);
    // Writing a read-only property throws, unlike writing a missing one, which is ignored.
    EXPECT_THROW(ReflectionHelper::SetPropertyValue(type, &sample, "Label", engine::Any(std::string("x"))),
                 engine::ArgumentException);
    // Missing members, a missing type and an empty value give nothing; writing them does nothing.
    ReflectionHelper::SetPropertyValue(type, &sample, "Missing", engine::Any(1));
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(type, &sample, "Missing"), std::nullopt);
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(engine::TypeId(), &sample, "Count"), std::nullopt);
    // Instance and class-level properties are apart.
    EXPECT_EQ(ReflectionHelper::GetPropertyInfo(type, nullptr, "Count"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetPropertyInfo(type, &sample, "Total"), nullptr);
    ASSERT_NE(ReflectionHelper::GetPropertyInfo(type, nullptr, "Total"), nullptr);
    // The info carries the type of the value, int, and not the type of an accessor function.
    EXPECT_EQ(ReflectionHelper::GetPropertyInfo(type, nullptr, "Total")->type, engine::TypeOf<int>());
    ReflectionHelper::SetPropertyValue(type, nullptr, "Total", engine::Any(12));
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(type, nullptr, "Total"), 12);
    // Put back because the field test reads total as 10 and the tests may run in another order or
    // be repeated.
    Sample::total = 10;

    // A base's property reads and writes the base part of a derived object.
    Derived derived;
    derived.count = 5;
    EXPECT_EQ(ReflectionHelper::GetPropertyValue<int>(engine::TypeOf<Derived>(), &derived, "Count"), 5);
    ReflectionHelper::SetPropertyValue(engine::TypeOf<Derived>(), &derived, "Count", engine::Any(6));
    EXPECT_EQ(derived.count, 6);
    // If the pointer were not shifted to the Sample part, the write could land in Other; an
    // untouched padding shows that it did not.
    EXPECT_EQ(derived.padding, 0);
}

// The callbacks hold the address of the sample, not a copy, so the object must outlive them. The
// last argument chooses how a failed bind is told: true throws, false returns an empty callback.
TEST(ReflectionHelper, PropertyAccessorsBecomeCallbacksBoundToTheObject) {
    Sample sample;
    const auto type = engine::TypeOf<Sample>();
    auto get = ReflectionHelper::CreateDelegateToPropertyGet<std::function<int()>>(type, &sample, "Count", true);
    auto set = ReflectionHelper::CreateDelegateToPropertySet<std::function<void(int)>>(type, &sample, "Count", true);
    set(9);
    EXPECT_EQ(get(), 9);
    EXPECT_EQ(sample.count, 9);
    // A read-only property has no write accessor; a wrong type or a missing property does not bind.
    EXPECT_FALSE((ReflectionHelper::CreateDelegateToPropertySet<std::function<void(std::string)>>(type, &sample,
                                                                                                  "Label", false)));
    // No number conversion is made when binding: an int property does not bind to a callback
    // returning float.
    EXPECT_THROW((ReflectionHelper::CreateDelegateToPropertyGet<std::function<float()>>(type, &sample, "Count", true)),
                 engine::ArgumentException);
    EXPECT_FALSE((ReflectionHelper::CreateDelegateToPropertyGet<std::function<int()>>(type, &sample, "None", false)));
}

TEST(ReflectionHelper, MethodsBecomeTypedCallbacks) {
    Sample sample;
    const auto type = engine::TypeOf<Sample>();
    const BindingFlags instance = BindingFlags::Instance | BindingFlags::Public;
    auto bump = ReflectionHelper::CreateDelegateToMethod<std::function<void()>>(type, "Bump", instance, true, &sample);
    bump();
    auto add = ReflectionHelper::CreateDelegateToMethod<std::function<void(int)>>(type, "Add", instance, true, &sample);
    add(10);
    // 3 at the start, 1 from Bump and 10 from Add give 14.
    EXPECT_EQ(sample.count, 14);
    // An inherited method runs on the base part of the object.
    Derived derived;
    // The callback is bound and called in one expression. The derived object starts at 3, so one
    // Bump gives 4.
    ReflectionHelper::CreateDelegateToMethod<std::function<void()>>(engine::TypeOf<Derived>(), "Bump", instance, true,
                                                                    &derived)();
    EXPECT_EQ(derived.count, 4);

    // Class-level methods are found without an object, with their visibility asked for.
    const BindingFlags statics = BindingFlags::Static | BindingFlags::Public;
    auto join = ReflectionHelper::CreateDelegateToMethod<std::function<std::string(std::string, int)>>(type, "Join",
                                                                                                       statics, true);
    EXPECT_EQ(join("pipe", 3), "pipe3");
    // Reset was added as not public, so the Public flag misses it and NonPublic finds it.
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod<std::function<void()>>(type, "Reset", statics, false));
    EXPECT_TRUE(ReflectionHelper::CreateDelegateToMethod<std::function<void()>>(
        type, "Reset", BindingFlags::Static | BindingFlags::NonPublic, false));

    // Bind failures: a missing method, another signature, instance flags without an object.
    const struct {
        const char* method;
        bool withObject;
        BindingFlags flags;
    } failures[] = {{"Nope", true, instance},
                    {"Add", true, instance},
                    {"Bump", true, statics},
                    {"Join", false, statics},
                    {"Join", false, instance}};
    for (const auto& row : failures) {
        // The target travels as an untyped pointer, so the type argument alone says what it points
        // to.
        void* target = row.withObject ? &sample : nullptr;
        // Every row is tried in both modes: quiet gives an empty callback, strict gives an
        // exception.
        EXPECT_FALSE(
            ReflectionHelper::CreateDelegateToMethod<std::function<void()>>(type, row.method, row.flags, false, target))
            << row.method;
        EXPECT_THROW(
            ReflectionHelper::CreateDelegateToMethod<std::function<void()>>(type, row.method, row.flags, true, target),
            engine::ArgumentException)
            << row.method;
    }
    // Bump itself would be found here. The error is that int is not a callback type, hence a cast
    // error and not an argument error.
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod<int>(type, "Bump", instance, true, &sample),
                 engine::InvalidCastException);
}

// Without a callback type as template argument the result takes its arguments as a span of Any and
// describes its parameters by name and type.
TEST(ReflectionHelper, AClassLevelMethodCompilesIntoACallbackWithItsParameters) {
    const auto type = engine::TypeOf<Sample>();
    auto join = ReflectionHelper::CreateDelegateToMethod(type, "Join", BindingFlags::Static | BindingFlags::Public);
    ASSERT_EQ(join.Parameters().size(), 2u);
    EXPECT_EQ(join.Parameters()[0].name, "a");
    EXPECT_EQ(join.Parameters()[0].type, engine::TypeOf<std::string>());
    EXPECT_EQ(join.Parameters()[1].name, "b");
    EXPECT_EQ(join.Parameters()[1].type, engine::TypeOf<int>());
    const engine::Any arguments[] = {std::string("v"), 7};
    EXPECT_EQ(std::any_cast<std::string>(join(arguments)), "v7");
    // The span covers only the first of the two arguments, and a short list is refused.
    EXPECT_THROW(join(std::span<const engine::Any>(arguments, 1)), engine::ArgumentException);
    // Bump needs an object, so a static lookup finds no method to compile.
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod(type, "Bump", BindingFlags::Static | BindingFlags::Public),
                 engine::ArgumentNullException);
}

// Equal addresses show that the second read returns the stored string, so a reference taken
// earlier stays valid while the exception lives.
TEST(AssertionException, KeepsItsTraceAfterTheFirstRead) {
    Modules::Trellon::Assertions::AssertionException error("failed");
    const std::string& first = error.StackTrace();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(&first, &error.StackTrace());
    EXPECT_STREQ(error.what(), "failed");
}
