#pragma once
// Facts about the device the game runs on, behind one interface so that tests and headless
// runs can set them. Device::Current() is the one the engine and the game read.
#include <memory>
#include <string>

#include "engine/platform/device/SystemLanguage.h"

namespace engine::platform {

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float Dpi() const = 0;
    virtual ScreenRect SafeArea() const = 0;
    virtual ScreenOrientation Orientation() const = 0;

    virtual SystemLanguage Language() const = 0;
    virtual Locale CurrentLocale() const = 0;
    virtual std::string OperatingSystem() const = 0;

    virtual bool IsEditor() const = 0;
    virtual bool IsDesktop() const = 0;
    virtual bool IsAndroid() const = 0;
    virtual bool IsIos() const = 0;

    virtual NetworkReachability InternetReachability() const = 0;
    // Opens a web or mail link in the system's handler. Only http, https and mailto links are
    // opened; anything else is refused with an error log. True when the handler started.
    virtual bool OpenUrl(const std::string& url) = 0;
    // A random identifier made once per installation and kept in the persistent data folder.
    virtual std::string DeviceUniqueIdentifier() = 0;
};

class Device {
public:
    // The device in use; a DesktopDevice until another is set.
    static IDevice& Current();
    static std::shared_ptr<IDevice> CurrentShared();
    // Installs a device (null: a fresh DesktopDevice).
    static void Set(std::shared_ptr<IDevice> device);
};

}  // namespace engine::platform
