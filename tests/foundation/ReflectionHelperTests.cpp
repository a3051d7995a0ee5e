#include <gtest/gtest.h>

#include <string>

#include "foundation/Assertions/AssertionException.h"
#include "foundation/Reflection/ReflectionHelper.h"

using Modules::Trellon::Reflection::ReflectionHelper;

namespace ReflectionTest {
struct Sample {
    int count = 3;
    std::string label;
    static int total;
    void Bump() { ++count; }
};
int Sample::total = 10;
ENGINE_REGISTER_TYPE_INLINE(Sample) {
    r.Field("count", &Sample::count).Field("label", &Sample::label).StaticField("total", &Sample::total);
    r.Method("Bump", &Sample::Bump);
}
}  // namespace ReflectionTest

using ReflectionTest::Sample;

TEST(ReflectionHelper, FieldsByNameFollowTheLookupRule) {
    Sample sample;
    const auto type = engine::TypeOf<Sample>();
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &sample, "count"), 3);
    ReflectionHelper::SetFieldValue(type, &sample, "count", engine::Any(8));
    EXPECT_EQ(sample.count, 8);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, &sample, "missing"), std::nullopt);
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(engine::TypeId(), &sample, "count"), std::nullopt);
    EXPECT_THROW(ReflectionHelper::GetFieldValue<int>(type, &sample, "label"), engine::InvalidCastException);
    // Without an object only class-level fields are found.
    EXPECT_EQ(ReflectionHelper::GetFieldValue<int>(type, nullptr, "total"), 10);
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(type, nullptr, "count"), nullptr);
    EXPECT_EQ(ReflectionHelper::GetFieldInfo(type, &sample, "total"), nullptr);
}

TEST(ReflectionHelper, MethodsBecomeCallbacks) {
    Sample sample;
    auto bump = ReflectionHelper::CreateDelegateToMethod(engine::TypeOf<Sample>(), "Bump", true, &sample);
    bump({});
    EXPECT_EQ(sample.count, 4);
    EXPECT_FALSE(ReflectionHelper::CreateDelegateToMethod(engine::TypeOf<Sample>(), "Nope", false, &sample));
    EXPECT_THROW(ReflectionHelper::CreateDelegateToMethod(engine::TypeOf<Sample>(), "Nope", true, &sample),
                 engine::ArgumentException);
}

TEST(AssertionException, KeepsItsTraceAfterTheFirstRead) {
    Modules::Trellon::Assertions::AssertionException error("failed");
    const std::string& first = error.StackTrace();
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first.back(), '\n');
    EXPECT_EQ(&first, &error.StackTrace());
    EXPECT_STREQ(error.what(), "failed");
}
