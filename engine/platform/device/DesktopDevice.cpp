/*
 * Answers questions about a desktop or headless run from fields that setters can replace, all
 * guarded by one mutex. A fact without an override is worked out when asked: the safe area from
 * the screen size, the locale from the environment, the reachability from the network interfaces.
 * The language is never stored but computed from the locale. Opening a link checks its form first
 * and then starts a helper program; the device id comes from a file, or is made and written there,
 * and stays in memory afterwards.
 */
#include "engine/platform/device/DesktopDevice.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/base/Log.h"
#include "engine/platform/device/Process.h"
#include "engine/platform/digest/Digest.h"
#include "engine/platform/files/Files.h"

namespace engine::platform {
namespace {

constexpr const char* kDeviceIdFile = "device_id";
// Counted in hex digits; NewDeviceId draws half as many bytes, so this must stay even.
constexpr size_t kDeviceIdLength = 32;

// Exactly 32 lower-case hex digits pass, so a stored id with a trailing newline is rejected. The
// casts matter because the ctype functions are undefined for negative char values.
bool IsDeviceId(const std::string& text) {
    return text.size() == kDeviceIdLength && std::all_of(text.begin(), text.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c));
           });
}

std::string NewDeviceId() {
    std::random_device random;  // the system's entropy source
    Bytes bytes(kDeviceIdLength / 2);
    // Each draw yields a whole unsigned int, of which only the low 8 bits are kept.
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return Digest::ToHex(bytes);
}

bool HasUsableInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // An interface may have no address at all, so the null test must come before sa_family is
        // read below.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_RUNNING))
            continue;
        found = i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

DesktopDevice::DesktopDevice() = default;

int DesktopDevice::ScreenWidth() const {
    std::lock_guard lock(mutex_);
    return width_;
}

int DesktopDevice::ScreenHeight() const {
    std::lock_guard lock(mutex_);
    return height_;
}

float DesktopDevice::Dpi() const {
    std::lock_guard lock(mutex_);
    return dpi_;
}

ScreenRect DesktopDevice::SafeArea() const {
    std::lock_guard lock(mutex_);
    // Without an override this is the whole screen, {0, 0, 1080, 1920} at the starting size. One
    // lock covers both fields, so width and height come from the same SetScreenSize call.
    return safeArea_.value_or(ScreenRect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

ScreenOrientation DesktopDevice::Orientation() const {
    std::lock_guard lock(mutex_);
    return orientation_;
}

SystemLanguage DesktopDevice::Language() const {
    // Takes no lock here: CurrentLocale locks mutex_, and a std::mutex locked twice by one thread
    // would deadlock.
    return LanguageOf(CurrentLocale());
}

Locale DesktopDevice::CurrentLocale() const {
    std::lock_guard lock(mutex_);
    return locale_ ? *locale_ : LocaleFromEnvironment();
}

std::string DesktopDevice::OperatingSystem() const {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

bool DesktopDevice::IsEditor() const {
    std::lock_guard lock(mutex_);
    return flags_.isEditor;
}

bool DesktopDevice::IsDesktop() const {
    std::lock_guard lock(mutex_);
    return flags_.isDesktop;
}

bool DesktopDevice::IsAndroid() const {
    std::lock_guard lock(mutex_);
    return flags_.isAndroid;
}

bool DesktopDevice::IsIos() const {
    std::lock_guard lock(mutex_);
    return flags_.isIos;
}

NetworkReachability DesktopDevice::InternetReachability() const {
    {
        // The lock ends with this block, so the interface scan below doesn't hold up other
        // callers.
        std::lock_guard lock(mutex_);
        if (reachability_) return *reachability_;
    }
    // An interface that is up proves a link, not a working internet connection. Carrier data is
    // reported only through an override.
    return HasUsableInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool DesktopDevice::IsOpenableUrl(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const bool web =
        (scheme == "http" || scheme == "https") && url.compare(colon, 3, "://") == 0 && url.size() > colon + 3;
    const bool mail = scheme == "mailto" && url.size() > colon + 1;
    // Bytes from 0x80 up pass, so UTF-8 text in a link is not refused.
    const bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return (web || mail) && clean;
}

bool DesktopDevice::OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("OpenUrl: refused '" + url + "': only http, https and mailto links are opened");
        return false;
    }
    std::string opener;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock so that the process is started without holding it.
        opener = urlOpener_;
    }
    return Process::SpawnDetached({opener, url});
}

std::string DesktopDevice::DeviceUniqueIdentifier() {
    // Held through the file read and write, so two threads asking first at the same time get the
    // same id.
    std::lock_guard lock(mutex_);
    if (!deviceId_.empty()) return deviceId_;
    const std::string path = Files::Combine(Files::PersistentDataPath(), kDeviceIdFile);
    if (auto stored = Files::ReadAllText(path)) {
        if (IsDeviceId(*stored)) return deviceId_ = *stored;
        Log::Error("Device id file '" + path + "' is damaged; making a new id");
    }
    deviceId_ = NewDeviceId();
    if (!Files::WriteAllText(path, deviceId_)) Log::Error("Device id could not be stored; it holds for this run only");
    return deviceId_;
}

void DesktopDevice::SetScreenSize(int width, int height) {
    std::lock_guard lock(mutex_);
    // Negative sizes become 0, which keeps the derived safe area from having a negative extent.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

void DesktopDevice::SetDpi(float dpi) {
    std::lock_guard lock(mutex_);
    dpi_ = dpi;
}

void DesktopDevice::SetSafeArea(std::optional<ScreenRect> area) {
    std::lock_guard lock(mutex_);
    safeArea_ = area;
}

void DesktopDevice::SetOrientation(ScreenOrientation orientation) {
    std::lock_guard lock(mutex_);
    orientation_ = orientation;
}

void DesktopDevice::SetLocale(std::optional<Locale> locale) {
    std::lock_guard lock(mutex_);
    locale_ = std::move(locale);
}

void DesktopDevice::SetPlatformFlags(PlatformFlags flags) {
    std::lock_guard lock(mutex_);
    flags_ = flags;
}

void DesktopDevice::SetInternetReachability(std::optional<NetworkReachability> reachability) {
    std::lock_guard lock(mutex_);
    reachability_ = reachability;
}

void DesktopDevice::SetUrlOpener(std::string program) {
    std::lock_guard lock(mutex_);
    urlOpener_ = std::move(program);
}

}  // namespace engine::platform
