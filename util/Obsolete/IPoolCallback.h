#pragma once
// Components that hear about their object's trips in and out of an ObjectPool.

namespace Modules::General::Obsolete {

class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    virtual void OnCreateFromPool() = 0;
    virtual void OnReturnToPool() = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

}  // namespace Modules::General::Obsolete
