/*
 * Pins down how dotted version texts parse and compare, what the A/B test data holds by default,
 * and how a splash picture is located, loaded, sized and described. Tables of cases drive the
 * version and sizing tests. The splash loading test works on process-wide state: it points
 * StreamingAssets at a temporary folder, runs its checks there, and has to put the earlier path
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "StateFixture.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/platform/files/Files.h"
#include "foundation/Abstraction/AbTestData.h"
#include "foundation/Splash/PlatformInfo.h"
#include "foundation/Splash/SplashHelper.h"
#include "foundation/Splash/SplashHelperUtility.h"
#include "foundation/Versioning/ExtendedVersion.h"

using engine::Vector2;
using Modules::General::ExtendedVersion;

// Components compare as numbers first, so 1.2.9 comes before 1.2.10 although its text sorts after
// it. With equal numbers the text decides: 1.01 comes before 1.1 because '0' sorts below '1'. When
// one version is the start of the other, the shorter one is smaller, as with 1.2 and 1.2.0.
TEST(ExtendedVersionTest, OrdersByValueThenTextThenLength) {
    struct Case {
        const char *smaller, *larger;
    };
    const Case cases[] = {{"1.2.9", "1.2.10"}, {"1.2", "1.2.0"}, {"1.01", "1.1"}, {"1.0", "1.0.0"}, {"0.9", "1"}};
    for (const Case& c : cases) {
        const ExtendedVersion a(c.smaller), b(c.larger);
        EXPECT_TRUE(a < b) << c.smaller << " < " << c.larger;
        EXPECT_TRUE(b > a && a <= b && b >= a && !(a == b));
        EXPECT_EQ(a.CompareTo(b), -1);
    }
    EXPECT_EQ(ExtendedVersion("1.01").StringRepresentation(), "1.01");
    EXPECT_FALSE(ExtendedVersion("1.1") == ExtendedVersion("1.01"));
    // A clone takes its text from the numbers and not from the source's text: 1.01 holds {1, 1}
    // and comes back as 1.1, which the check above treats as a different version.
    EXPECT_EQ(ExtendedVersion("1.01").Clone().StringRepresentation(), "1.1");
    EXPECT_EQ(ExtendedVersion(std::vector<int>{3, 0, 7}).StringRepresentation(), "3.0.7");
    EXPECT_EQ(ExtendedVersion("2.5").GetHashCode(), ExtendedVersion("2.5").GetHashCode());
    // The parser accepts blanks before a component and a leading plus sign.
    EXPECT_EQ(ExtendedVersion(" 1. +2").Numbers(), (std::vector<int>{1, 2}));
}

// A missing version ranks below a present one in CompareTo and equals another missing one. Less
// and Greater are stricter: a null on the side that would be the smaller throws, which is the left
// of Less and the right of Greater, while a null on the right of Less just gives false.
TEST(ExtendedVersionTest, MissingOperands) {
    const ExtendedVersion v("1.0");
    EXPECT_EQ(v.CompareTo(nullptr), 1);
    EXPECT_TRUE(ExtendedVersion::Equal(nullptr, nullptr));
    EXPECT_FALSE(ExtendedVersion::Equal(&v, nullptr));
    EXPECT_FALSE(ExtendedVersion::Less(&v, nullptr));
    EXPECT_THROW(ExtendedVersion::Less(nullptr, &v), engine::ArgumentNullException);
    EXPECT_THROW(ExtendedVersion::Greater(&v, nullptr), engine::ArgumentNullException);
}

TEST(ExtendedVersionTest, RefusesBadText) {
    struct Case {
        const char* text;
        const char* message;
    };
    // An empty component is reported as unparseable, with nothing before the exclamation mark,
    // while a wholly blank text has its own message. 99999999999 is all digits but exceeds a
    // 32-bit int, so it is refused like a letter.
    const Case arguments[] = {{"1..2", "Can't parse version !"},
                              {"", "Empty version string is not allowed!"},
                              {"  ", "Empty version string is not allowed!"},
                              {"1.x", "Can't parse version x!"},
                              {"1.99999999999", "Can't parse version 99999999999!"}};
    for (const Case& c : arguments) {
        try {
            ExtendedVersion version(c.text);
            ADD_FAILURE() << "accepted '" << c.text << "'";
        } catch (const engine::ArgumentException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A negative component does read as a number, so it is refused for its range, with a different
    // exception type from unreadable text.
    EXPECT_THROW(ExtendedVersion("1.-2"), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(ExtendedVersion(std::vector<int>{}), engine::ArgumentException);
    EXPECT_THROW(ExtendedVersion(std::vector<int>{1, -1}), engine::ArgumentOutOfRangeException);
}

TEST(AbTestPopupDataTest, DefaultsShowTheGdprPopupUntilTheTargetIsReached) {
    Modules::General::Abstraction::AbTestPopupData data;
    EXPECT_TRUE(data.IsShowGdprPopup());
    EXPECT_FALSE(data.IsShowAttPopup());
    data.SetAttPopupTargetIosVersion("1.0");
    EXPECT_FALSE(data.IsShowGdprPopup());
    EXPECT_TRUE(data.IsShowAttPopup());
    engine::CaptureLog log;
    // Text that is no version must leave the earlier target in place, and the setter must not
    // throw.
    data.SetAttPopupTargetIosVersion("not.a.version");
    EXPECT_EQ(data.AttPopupTargetIosVersion(), "1.0");
}

TEST(ModulesSamplingAbTestDataTest, DefaultsNameTheTwoAnalyticsModules) {
    const Modules::General::Abstraction::ModulesSamplingAbTestData data;
    EXPECT_FALSE(data.IsSamplingMigrationAllowed);
    ASSERT_EQ(data.SamplingTestDataPerModule.size(), 2u);
    const auto& attribution =
        data.SamplingTestDataPerModule.at("Modules.Attribution.AttributionAnalyticsServiceImplementor");
    EXPECT_EQ(attribution.SamplingDropPercent, 95);
    // An assertion and not an expectation, because front() and back() below are undefined on an
    // empty list.
    ASSERT_EQ(attribution.SamplingDropEvents.size(), 81u);
    EXPECT_EQ(attribution.SamplingDropEvents.front(), "mopub_interstitial_availability_check");
    EXPECT_EQ(attribution.SamplingDropEvents.back(), "huawei_video_close");
    const auto& cloud = data.SamplingTestDataPerModule.at("Modules.CloudAnalytics.CloudAnalyticsServiceImplementor");
    EXPECT_EQ(cloud.SamplingDropPercent, 0);
    EXPECT_TRUE(cloud.SamplingDropEvents.empty());
}

TEST(SplashSizeTest, RatioRules) {
    using Modules::General::SplashHelperUtility;
    struct Case {
        Vector2 texture, screen;
        int type;
        Vector2 size;
    };
    // Type 1 scales by the smaller of the two screen-to-texture ratios, up or down. Type 0 shrinks
    // in the same way but does not enlarge, so 1080x1920 stays as it is on a screen twice its
    // size. Type 2 takes the larger ratio: a 1000 square on 500x1000 has ratios 0.5 and 1, giving
    // 500 for type 1 and 1000 for type 2, wider than the screen.
    const Case cases[] = {
        {{1080, 1920}, {540, 960}, 1, {540, 960}},     {{1080, 1920}, {540, 960}, 0, {540, 960}},
        {{1080, 1920}, {2160, 3840}, 1, {2160, 3840}}, {{1080, 1920}, {2160, 3840}, 0, {1080, 1920}},
        {{1000, 1000}, {500, 1000}, 1, {500, 500}},    {{1000, 1000}, {500, 1000}, 2, {1000, 1000}},
    };
    for (const Case& c : cases) {
        const Vector2 size = SplashHelperUtility::CalculateSplashSize(c.texture, c.screen, c.type);
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
    }
    try {
        SplashHelperUtility::CalculateSplashSize({1, 1}, {1, 1}, 3);
        ADD_FAILURE();
    } catch (const engine::NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Splash type with value 3 not implemented!");
    }
}

using SplashLoadTest = StateFixture;

TEST_F(SplashLoadTest, MissingOrBrokenPictureGivesNothing) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const auto root = std::filesystem::temp_directory_path() / ("splash_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "StreamingAssets");
    std::filesystem::create_directories(root / "res/drawable");
    const std::string previous = engine::platform::Files::StreamingAssetsPath();
    engine::platform::Files::SetStreamingAssetsPath((root / "StreamingAssets").string());
    EXPECT_EQ(Modules::General::SplashHelperAndroid::SplashLocation(),
              root.string() + "/res/drawable/runa_static_splash.png");

    engine::CaptureLog log;
    Modules::General::SplashHelper splash;
    EXPECT_EQ(splash.LoadSplash(), nullptr);
    // The first load found no file; this one finds a file that is not a picture. Both must end in
    // null, with the size still zero.
    engine::platform::Files::WriteAllText(root.string() + "/res/drawable/runa_static_splash.png", "not a png");
    EXPECT_EQ(splash.LoadSplash(), nullptr);
    EXPECT_EQ(splash.SplashSize(), Vector2::Zero());

    engine::platform::Files::SetStreamingAssetsPath(previous);
    std::filesystem::remove_all(root);
}

TEST(PlatformSplashTest, TextNamesSizeAndOrientation) {
    using Modules::General::PlatformSplash;
    using Modules::General::PlatformSplashOrientation;
    EXPECT_EQ(PlatformSplash("p", "Phone", 1080, 1920, 0, PlatformSplashOrientation::Portrait).ToString(),
              "Phone (1080x1920, Portrait)");
    // The space belongs to the name: it stays when no details follow, and an empty name leaves it
    // out.
    EXPECT_EQ(PlatformSplash("p", "Any", 0).ToString(), "Any ");
    EXPECT_EQ(PlatformSplash("p", "", 0, PlatformSplashOrientation::Landscape).ToString(), "(Landscape)");
    // A width without a height does not count as a fixed size.
    EXPECT_FALSE(PlatformSplash("p", "x", 100, 0, 0).HasFixedSize());
}
