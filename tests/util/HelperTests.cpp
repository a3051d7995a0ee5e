/*
 * Checks the curve, root finding, random pick, callback, CSV and attribute helpers against values
 * worked out by hand. Several tests fix the order of the results as well as their values, so a
 * reordered but mathematically equal answer fails too. Where a helper reports trouble through the
 * engine log, a capture is opened and its error count or text is checked. SkinNames and its
 * registration serve only the attribute test at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "tests/support/TempDir.h"
#include "util/Attributes/InspectorAttributes.h"
#include "util/Curves/Bezier.h"
#include "util/Math/CSVReader.h"
#include "util/Math/CallbackCache.h"
#include "util/Math/RootFinders.h"
#include "util/Math/StackRandomizer.h"

using engine::Vector3;
using Modules::General::HelperClasses::Bezier;
using Modules::General::HelperClasses::CSVReader;

namespace {

// Mixes static strings with a static int and an instance string, so the listing has to filter by
// type as well as by being static.
struct SkinNames {
    static std::string red;
    static int count;
    static std::string blue;
    std::string instanceName = "NotListed";
};
std::string SkinNames::red = "Red";
int SkinNames::count = 2;
std::string SkinNames::blue = "Blue";
// Runs `fn` and expects nothing on stdout, stderr or the engine log.
template <class F>
void ExpectNoOutput(F&& fn) {
    engine::CaptureLog log;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    fn();
    // Fetching the captured text also ends the capture, so both streams must be fetched for later
    // output to appear again.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(log->Count(engine::LogLevel::Info) + log->Count(engine::LogLevel::Warning) +
                  log->Count(engine::LogLevel::Error),
              0u);
}

// The int and the instance string are registered too, so their absence from the list comes from
// the filter. The strings are expected in this order.
ENGINE_REGISTER_TYPE_INLINE(SkinNames) {
    r.StaticField("red", &SkinNames::red)
        .StaticField("count", &SkinNames::count)
        .StaticField("blue", &SkinNames::blue)
        .Field("instanceName", &SkinNames::instanceName);
}

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(BezierTest, PointsAndCurves) {
    const Vector3 s{0, 0, 0}, e{4, 0, 2}, p1{0, 4, 0}, p2{4, 4, 0};
    ExpectNear(Bezier::GetCubicPoint(s, e, p1, p2, 0.f), s);
    ExpectNear(Bezier::GetCubicPoint(s, e, p1, p2, 1.f), e);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8: x = 1.5 + 0.5 = 2, y = 1.5 + 1.5 =
    // 3, z = 2/8 = 0.25.
    ExpectNear(Bezier::GetCubicPoint(s, e, p1, p2, 0.5f), {2, 3, 0.25f});
    ExpectNear(Bezier::GetQuadraticPoint(s, e, p1, 0.5f), {1, 2, 0.5f});
    ExpectNear(Bezier::GetLinearPoint(s, e, 0.25f), {1, 0, 0.5f});

    // A curve of n points samples t = 1/n up to 1. The start point is left out and the end is
    // included, so four points begin at a quarter of the way.
    const auto line = Bezier::GetLinearCurve(s, e, 4);
    ASSERT_EQ(line.size(), 4u);
    ExpectNear(line[0], {1, 0, 0.5f});
    ExpectNear(line[1], {2, 0, 1});
    ExpectNear(line[3], e);
    // A count of zero or less gives an empty curve.
    EXPECT_TRUE(Bezier::GetLinearCurve(s, e, 0).empty());
    EXPECT_TRUE(Bezier::GetCubicCurve(s, e, p1, p2, -1).empty());

    // Equal pivots: the quadratic curve.
    const auto cubic = Bezier::GetCubicCurve(s, e, p1, p1, 3);
    // This is a special case, not plain cubic arithmetic: at t = 2/3 a cubic would weigh the
    // doubled pivot 2/3, the quadratic weighs it 4/9.
    const auto quadratic = Bezier::GetQuadraticCurve(s, e, p1, 3);
    for (size_t i = 0; i < 3; ++i) ExpectNear(cubic[i], quadratic[i]);
}

TEST(BezierTest, CurvinessBendsPerpendicularInXY) {
    const Vector3 s{0, 0, 5}, e{4, 0, 5};
    const auto straight = Bezier::GetQuadraticCurve(s, e, 0.f, 2);
    // Without curviness the points keep z = 5. The bent curve below has a pivot at z = 0, which
    // pulls its middle to 2.5.
    ExpectNear(straight[0], {2, 0, 5});
    // Pivot (2, -2, 0) for curviness 1 (half chord 2): midpoint of the curve at y = -1.
    const auto bent = Bezier::GetQuadraticCurve(s, e, 1.f, 2);
    ExpectNear(bent[0], {2, -1, 2.5f});
    ExpectNear(bent[1], e);
    // The sign of the curviness picks the side to which the curve bends.
    const auto other = Bezier::GetQuadraticCurve(s, e, -1.f, 2);
    EXPECT_NEAR(other[0].y, 1.f, 1e-5f);
}

TEST(RootFindersTest, CubicAndQuartic) {
    const auto cubic = CubicFunction::Solutions(1, -6, 11, -6);
    ASSERT_EQ(cubic.size(), 3u);
    // The roots come in the solver's own order, 1, 3, 2, not sorted.
    EXPECT_NEAR(cubic[0], 1.f, 1e-4f);
    EXPECT_NEAR(cubic[1], 3.f, 1e-4f);
    EXPECT_NEAR(cubic[2], 2.f, 1e-4f);
    const auto single = CubicFunction::Solutions(1, 0, 0, -8);  // x^3 = 8
    ASSERT_EQ(single.size(), 1u);
    EXPECT_NEAR(single[0], 2.f, 1e-4f);

    // (x-1)(x-2)(x-3)(x-5)
    const auto quartic = QuadraticFunction::Solutions(0, -11, 41, -61, 30);
    const float expected[] = {5, 1, 3, 2};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(quartic[static_cast<size_t>(i)], expected[i], 1e-3f);
    // x^4 - 5x^2 + 4: the biquadratic branch.
    const auto biquadratic = QuadraticFunction::Solutions(0, 0, -5, 0, 4);
    // With y = x^2 the equation is y^2 - 5y + 4 = 0, so y is 4 or 1 and x is 2, -2, 1 or -1.
    const float roots[] = {2, -2, 1, -1};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(biquadratic[static_cast<size_t>(i)], roots[i], 1e-4f);
    // Missing real roots are reported as NaN in the result, so callers must test the values and
    // not the size.
    EXPECT_TRUE(std::isnan(QuadraticFunction::Solutions(0, 0, 1, 0, 1)[0]));  // no real roots
}

TEST(StackRandomizerTest, NoRepeatWithinTheStack) {
    engine::Random::InitState(3);
    StackRandomizer r(3, 5);
    // The stack of 5 is cut to 2, one less than the 3 indices, so one index stays free to be
    // drawn. Three picks in a row therefore cover 0, 1 and 2.
    EXPECT_EQ(r.StackSize(), 2);
    std::vector<int> picks;
    for (int i = 0; i < 30; ++i) picks.push_back(r.GetRandomIndex());
    for (size_t i = 0; i + 2 < picks.size(); ++i)
        EXPECT_EQ((std::set<int>{picks[i], picks[i + 1], picks[i + 2]}), (std::set<int>{0, 1, 2}));

    // Here the picks start at 10 and there are two of them; a stack of 1 makes them alternate.
    StackRandomizer shifted(10, 2, 1);
    const int a = shifted.GetRandomIndex(), b = shifted.GetRandomIndex();
    EXPECT_EQ((std::set<int>{a, b}), (std::set<int>{10, 11}));

    // Opened only now, so the count covers just the empty randomizer, which returns -1 and logs
    // one error.
    engine::CaptureLog log;
    StackRandomizer empty(0, 3);
    EXPECT_EQ(empty.GetRandomIndex(), -1);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
}

struct Listener {
    std::vector<int> heard;
    void Hear(int v) { heard.push_back(v); }
};

TEST(CallbackCacheTest, EachRegistrationFiresOnce) {
    CallbackCache<int> cache;
    Listener l;
    // Two callbacks are equal when object and method match, which is what lets the cache drop the
    // second registration.
    const CallbackCache<int>::Callback hear(&l, &Listener::Hear);
    cache.AddCallback("k", hear);
    cache.AddCallback("k", hear);  // an equal callback is kept once
    EXPECT_TRUE(cache.DoesCallersExist("k"));
    EXPECT_TRUE(cache.Call("k", 7));
    // The first call used up the registration, so nothing is left under the key and 8 is not
    // heard.
    EXPECT_FALSE(cache.Call("k", 8));
    EXPECT_EQ(l.heard, (std::vector<int>{7}));
    cache.AddCallback("x", hear);
    cache.RemoveAll("x");
    EXPECT_FALSE(cache.DoesCallersExist("x"));
}

TEST(CSVReaderTest, LinesFieldsAndQuotedCommas) {
    using Fields = std::vector<std::string>;
    // A comma at the end of the line stays in the last field, while one at the start opens an
    // empty field. A doubled quote stands for one quote, and a comma between two quotes is a
    // literal comma. An empty line still has one empty field.
    const struct {
        const char* line;
        Fields fields;
    } rows[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,b,", {"a", "b,"}},
        {",x", {"", "x"}},
        {"k,\"\"quoted\"\"", {"k", "\"quoted\""}},
        {"k,one\",\"two", {"k", "one,two"}},
        {"", {""}},
    };
    for (const auto& r : rows) EXPECT_EQ(CSVReader::SplitCsvLine(r.line), r.fields) << r.line;

    // What the writer encodes reads back as one field, commas and quotes included.
    const std::string value = "say \"hi\", then go";
    const auto read = CSVReader::SplitCsvLine("key," + CSVReader::GetJsonStringWithCsvFormat(value));
    EXPECT_EQ(read, (Fields{"key", value}));
}

TEST(CSVReaderTest, GridSkipsCommentsAndHasSpareCells) {
    const auto rows = CSVReader::SplitCsvGridByRows("a,b\n[@comment] note\nc,d,e");
    EXPECT_EQ(rows, (std::vector<std::string>{"a,b", "c,d,e"}));
    const auto grid = CSVReader::SplitCsvGrid("a,b\n[@comment] note\nc,d,e");
    ASSERT_EQ(grid.size(), 4u);     // widest row + 1 columns
    ASSERT_EQ(grid[0].size(), 3u);  // rows + 1
    // The grid is indexed by column first, then row. The first row has only two fields, so its
    // third cell stays empty.
    EXPECT_EQ(grid[1][0], "b");
    EXPECT_EQ(grid[2][1], "e");
    EXPECT_EQ(grid[2][0], "");
    // The report goes through the silent facade: nothing comes out, whatever the grid's shape.
    ExpectNoOutput([&] {
        CSVReader::DebugOutputGrid(grid);
        CSVReader::DebugOutputGrid({});
        CSVReader::DebugOutputGrid({{}, {"x"}});
        CSVReader::DebugOutputGrid({{"a", "b", "c"}, {"x"}, {}});  // ragged: no read past a column
    });
}

TEST(CSVReaderTest, SaveRefusesNamesOutsideTexts) {
    engine::CaptureLog log;
    // A name that climbs out of the folder is refused with false and one logged error.
    EXPECT_FALSE(CSVReader::SaveLineToCSV("k", "v", "../../escape"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    const test_support::TempDir scratch("util_csv_save");
    const std::string path = scratch / "saved.csv";
    ASSERT_TRUE(CSVReader::SaveCSV({{"a", "1"}, {"b", "2"}}, path));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last row ends with a newline as well.
    EXPECT_EQ(text, "a,1\nb,2\n");
    EXPECT_FALSE(CSVReader::SaveCSV({}, "/nonexistent-dir/x.csv"));
}

TEST(InspectorAttributesTest, EnumListFromASourceClass) {
    // The source class's static string fields, in declaration order; other fields are not listed.
    EXPECT_EQ(EnumAttribute(engine::TypeOf<SkinNames>()).ListForEnum(), (std::vector<std::string>{"Red", "Blue"}));
    // A list given alongside is ignored once a source class is set.
    EnumAttribute both(engine::TypeOf<SkinNames>());
    both.listForEnum = {"Unused"};
    EXPECT_EQ(both.ListForEnum(), (std::vector<std::string>{"Red", "Blue"}));
    // A source method cannot be called through the registry: nothing, with an error.
    engine::CaptureLog log;
    // Naming a method does not fall back to the static fields: the list stays empty.
    EXPECT_TRUE(EnumAttribute(engine::TypeOf<SkinNames>(), "GetNames").ListForEnum().empty());
    EXPECT_TRUE(log->Contains("list source method 'GetNames'"));
}

}  // namespace
