/*
 * Checks what the desktop device reports about language, screen, links and identity, and how a
 * child process is started. The language cases follow one path, from a locale name through
 * ParseLocale to LanguageOf, first with plain strings and then with the process environment. Some
 * cases change state that the whole process shares: environment variables, the current Device and
 * the persistent data path. They put it back in their last steps, so new checks belong above those
 * lines. A CaptureLog has to exist before the call whose messages it should hold.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/platform/device/Process.h"
#include "engine/platform/files/Files.h"
#include "tests/support/TempDir.h"

using namespace engine::platform;
using test_support::TempDir;

namespace {

TEST(SystemLanguage, KeepsItsFixedNumbers) {
    // These numbers are a contract, so inserting or reordering enumerators must not shift them.
    // Unknown is 42 and Hindi follows at 43, which means Unknown is not the last value and cannot
    // serve as a count.
    const std::pair<SystemLanguage, int> fixed[] = {
        {SystemLanguage::Afrikaans, 0},          {SystemLanguage::English, 10},
        {SystemLanguage::Russian, 30},           {SystemLanguage::Vietnamese, 39},
        {SystemLanguage::ChineseSimplified, 40}, {SystemLanguage::ChineseTraditional, 41},
        {SystemLanguage::Unknown, 42},           {SystemLanguage::Hindi, 43},
    };
    for (const auto& [language, number] : fixed) EXPECT_EQ(static_cast<int>(language), number) << ToString(language);
    EXPECT_STREQ(ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
    // 99 has no enumerator; ToString must still return a usable string for it, the same one as for
    // 42.
    EXPECT_STREQ(ToString(static_cast<SystemLanguage>(99)), "Unknown");
}

// The name is cut at the underscore for the country and at '.' or '@' for the suffix, so
// "sr_RS@latin" becomes "sr" and "RS". "C", "POSIX" and the empty name stand for English without a
// country. For Chinese the country picks the script: CN gives simplified, TW traditional, and none
// the general value.
TEST(SystemLanguage, ComesFromThePosixLocaleName) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
        SystemLanguage expected;
    } cases[] = {
        {"pt_BR.UTF-8", "pt", "BR", SystemLanguage::Portuguese},
        {"en_US", "en", "US", SystemLanguage::English},
        {"ru_RU.KOI8-R", "ru", "RU", SystemLanguage::Russian},
        {"de", "de", "", SystemLanguage::German},
        {"sr_RS@latin", "sr", "RS", SystemLanguage::SerboCroatian},
        {"zh_CN.UTF-8", "zh", "CN", SystemLanguage::ChineseSimplified},
        {"zh_TW", "zh", "TW", SystemLanguage::ChineseTraditional},
        {"zh", "zh", "", SystemLanguage::Chinese},
        {"nb_NO", "nb", "NO", SystemLanguage::Norwegian},
        {"hi_IN", "hi", "IN", SystemLanguage::Hindi},
        {"C", "en", "", SystemLanguage::English},
        {"POSIX", "en", "", SystemLanguage::English},
        {"", "en", "", SystemLanguage::English},
        {"tlh_XX", "tlh", "XX", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        const Locale locale = ParseLocale(c.name);
        EXPECT_EQ(locale.language, c.language) << c.name;
        EXPECT_EQ(locale.country, c.country) << c.name;
        EXPECT_EQ(LanguageOf(locale), c.expected) << c.name;
    }
}

TEST(SystemLanguage, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang) {
    // An empty optional means the variable was not set at all, which differs from set to "" and
    // needs unsetenv when restoring.
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    } saved[] = {{"LC_ALL", {}}, {"LC_MESSAGES", {}}, {"LANG", {}}};
    // The value is copied into a string because later setenv calls may invalidate the pointer that
    // getenv returned.
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;

    // Each variable names a different language, so the result shows which one was read.
    setenv("LANG", "fr_FR.UTF-8", 1);
    setenv("LC_MESSAGES", "it_IT", 1);
    setenv("LC_ALL", "ja_JP", 1);
    EXPECT_EQ(LanguageOf(LocaleFromEnvironment()), SystemLanguage::Japanese);
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(LanguageOf(LocaleFromEnvironment()), SystemLanguage::Italian);
    unsetenv("LC_MESSAGES");
    // LC_ALL is empty and LC_MESSAGES is gone by now, which leaves LANG to decide. Creating the
    // device only here makes the check hold whether it reads the environment at construction or on
    // the call.
    DesktopDevice device;
    EXPECT_EQ(device.Language(), SystemLanguage::French);
    // A locale set by hand wins over the environment, where LANG still says French.
    device.SetLocale(Locale{"tr", "TR"});
    EXPECT_EQ(device.Language(), SystemLanguage::Turkish);

    for (const auto& s : saved)
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
}

TEST(DesktopDevice, ScreenFactsAreSettableAndTheSafeAreaFollowsTheScreen) {
    DesktopDevice device;
    device.SetScreenSize(720, 1280);
    EXPECT_EQ(device.ScreenWidth(), 720);
    // With no safe area set, the whole screen counts as safe.
    EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 0, 720, 1280}));
    device.SetSafeArea(ScreenRect{0, 40, 720, 1200});
    // An explicit safe area survives a resize: it stays 720 by 1200 at offset 40 and is neither
    // scaled nor reset to 1080 by 1920.
    device.SetScreenSize(1080, 1920);
    EXPECT_EQ(device.SafeArea(), (ScreenRect{0, 40, 720, 1200}));
    device.SetPlatformFlags({.isEditor = false, .isDesktop = false, .isAndroid = true, .isIos = false});
    EXPECT_TRUE(device.IsAndroid());
    EXPECT_FALSE(device.IsDesktop());
    device.SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(device.InternetReachability(), NetworkReachability::NotReachable);
    EXPECT_FALSE(device.OperatingSystem().empty());

    auto fake = std::make_shared<DesktopDevice>();
    fake->SetDpi(160);
    Device::Set(fake);
    EXPECT_EQ(Device::Current().Dpi(), 160.0f);
    // Setting null drops the fake as the current device. The local pointer still owns the fake, so
    // its address cannot be reused and the inequality below is meaningful.
    Device::Set(nullptr);
    EXPECT_NE(Device::CurrentShared(), fake);
}

TEST(DesktopDevice, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    } cases[] = {
        {"https://example.com/terms", true},
        {"HTTP://example.com", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://", false},
        {"https://example.com/\nrm", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopDevice::IsOpenableUrl(c.url), c.openable) << c.url;

    DesktopDevice device;
    // With an opener that cannot run, both calls return false, and the log text tells them apart:
    // "refused" means the link was turned down, "cannot start" means it passed the check and the
    // launch failed.
    device.SetUrlOpener("definitely-not-a-program-here");
    engine::CaptureLog log;
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log->Contains("refused"));
    EXPECT_FALSE(device.OpenUrl("https://example.com"));  // the opener cannot start
    EXPECT_TRUE(log->Contains("cannot start"));
    // The standard "true" utility ignores its arguments and exits with 0, so the call succeeds
    // without opening anything.
    device.SetUrlOpener("true");
    EXPECT_TRUE(device.OpenUrl("https://example.com/?a=1&b=$(id)"));
}

TEST(Process, ArgumentsReachTheProgramVerbatim) {
    TempDir dir;
    const std::string script = dir / "echo-arg";
    const std::string out = dir / "out";
    // The script writes its first argument, a bar and the argument count into the file named by
    // its second argument.
    ASSERT_TRUE(Files::WriteAllText(script, "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$#\" > \"$2\"\n"));
    // Spawn runs the script file itself, which needs the execute bit.
    chmod(script.c_str(), 0755);
    // A shell would split this at ';' and '&', run touch and expand the id calls. The later checks
    // look for each trace of that: changed text, a count other than 2, or a "pwned" file.
    const std::string tricky = "https://x.test/?q=1;touch " + dir.Path() + "/pwned&y=$(id)`id`";
    const auto pid = Process::Spawn({script, tricky, out});
    ASSERT_TRUE(pid.has_value());
    // The output file is complete only once the script has ended, so the wait must come before the
    // read.
    EXPECT_EQ(Process::Wait(*pid), 0);
    EXPECT_EQ(Files::ReadAllText(out), tricky + "|2");
    EXPECT_FALSE(Files::Exists(dir / "pwned"));
}

TEST(DesktopDevice, TheDeviceIdIsMadeOnceAndKeptInTheDataFolder) {
    TempDir dir;
    const std::string before = Files::PersistentDataPath();
    Files::SetPersistentDataPath(dir.Path());
    std::string first;
    {
        DesktopDevice device;
        first = device.DeviceUniqueIdentifier();
        EXPECT_EQ(device.DeviceUniqueIdentifier(), first);
    }
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // A new object has no id in memory, so equality shows the value came from the data folder.
    EXPECT_EQ(DesktopDevice().DeviceUniqueIdentifier(), first);  // a later run reads it back

    // Seven letters are not a 32-digit hex id. The device must log the damage, make a fresh id and
    // write it back, so that the next run agrees with this one.
    ASSERT_TRUE(Files::WriteAllText(dir / "device_id", "garbage"));
    engine::CaptureLog log;
    const std::string renewed = DesktopDevice().DeviceUniqueIdentifier();
    EXPECT_TRUE(log->Contains("damaged"));
    EXPECT_EQ(renewed.size(), 32u);
    EXPECT_NE(renewed, first);
    EXPECT_EQ(Files::ReadAllText(dir / "device_id"), renewed);
    Files::SetPersistentDataPath(before);
}

}  // namespace
