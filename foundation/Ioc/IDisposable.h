#pragma once
// An object that releases what it holds when its owner is done with it; scopes dispose the
// disposable services they created.

namespace Modules::Trellon::Ioc {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Modules::Trellon::Ioc
