#pragma once
// The device of a desktop or headless run. Facts the desktop cannot know (a phone's screen, its
// safe area) start at portrait phone values and are set by the window or the runner; every fact
// can be overridden for tests.
#include <mutex>
#include <optional>

#include "engine/platform/device/IDevice.h"

namespace engine::platform {

class DesktopDevice final : public IDevice {
public:
    DesktopDevice();

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    float Dpi() const override;
    ScreenRect SafeArea() const override;
    ScreenOrientation Orientation() const override;
    SystemLanguage Language() const override;
    Locale CurrentLocale() const override;
    std::string OperatingSystem() const override;
    bool IsEditor() const override;
    bool IsDesktop() const override;
    bool IsAndroid() const override;
    bool IsIos() const override;
    NetworkReachability InternetReachability() const override;
    bool OpenUrl(const std::string& url) override;
    std::string DeviceUniqueIdentifier() override;

    // Screen size in pixels; the safe area follows it unless set on its own.
    void SetScreenSize(int width, int height);
    void SetDpi(float dpi);
    void SetSafeArea(std::optional<ScreenRect> area);
    void SetOrientation(ScreenOrientation orientation);
    // Replaces the locale read from the environment (and with it the language).
    void SetLocale(std::optional<Locale> locale);
    struct PlatformFlags {
        bool isEditor = false, isDesktop = true, isAndroid = false, isIos = false;
    };
    void SetPlatformFlags(PlatformFlags flags);
    // Fixes the reachability (empty: look at the network interfaces).
    void SetInternetReachability(std::optional<NetworkReachability> reachability);
    // The program that opens links (default "xdg-open"), started with the link as its one argument.
    void SetUrlOpener(std::string program);

    // Whether `url` is a link OpenUrl accepts: an http, https or mailto scheme and no control characters.
    static bool IsOpenableUrl(const std::string& url);

private:
    mutable std::mutex mutex_;
    int width_ = 1080, height_ = 1920;
    float dpi_ = 420.0f;
    std::optional<ScreenRect> safeArea_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    std::optional<Locale> locale_;
    PlatformFlags flags_;
    std::optional<NetworkReachability> reachability_;
    std::string urlOpener_ = "xdg-open";
    std::string deviceId_;
};

}  // namespace engine::platform
