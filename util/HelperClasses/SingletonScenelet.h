#pragma once
// Base of scene components that exist once per concrete type T (class GameManager : public
// SingletonScenelet<GameManager>). The first instance to wake is the singleton; Instance creates
// one under the persistent "AutoSingletons" root when none is registered, until the last instance
// of T has been destroyed, after which it answers null for the rest of the run. Subclasses that
// override OnWake / OnDestroy call the base first on waking and last on destruction.
#include "engine/content/SerializedComponent.h"
#include "util/HelperClasses/ISingletonScenelet.h"
#include "util/HelperClasses/RunaSingleton.h"

namespace Modules::General::HelperClasses {

template <class T>
class SingletonScenelet : public engine::content::SerializedComponent<T>, public ISingletonScenelet {
public:
    using Runa = InternalSingleton::RunaSingleton<T>;

    // The registered instance, created when missing (null once the type's last instance died).
    static T* Instance() { return Runa::GetSingleton(true); }
    // The registered instance or null; never creates.
    static T* InstanceIfExist() { return Runa::GetSingleton(false); }
    static bool HasFoundInstance() { return Runa::HasFoundInstance(); }

    bool IsSingletonObject() const override { return true; }

protected:
    void OnWake() override {
        if (IsSingletonObject()) Runa::InternalAwake(static_cast<T&>(*this));
    }
    void OnDestroy() override {
        if (IsSingletonObject()) Runa::InternalDestroy();
    }
};

}  // namespace Modules::General::HelperClasses
