#pragma once
// Typed values by dotted path, cached in memory and written through to the preferences store under
// the full path as key. Listeners of an exact path hear every set of it with (old, new).
#include <any>
#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General {

class IDataStateService {
public:
    using UpdateCallback = std::function<void(const std::any& oldValue, const std::any& newValue)>;

    // The value type as the store needs it: the registry type and how to hold a parsed value as T.
    struct ValueType {
        engine::TypeId type;
        const std::type_info* native;
        std::any (*normalize)(const engine::Any& parsed);
    };
    template <class T>
    static ValueType ValueTypeOf() {
        return ValueType{engine::TypeOf<T>(), &typeid(T),
                         [](const engine::Any& parsed) { return std::any(engine::AnyCast<T>(parsed)); }};
    }

    virtual ~IDataStateService() = default;

    template <class T>
    T Get(const std::string& path, const T& defaultValue = T{}) {
        return std::any_cast<T>(GetValue(path, ValueTypeOf<T>(), std::any(defaultValue)));
    }
    // Only memory is consulted.
    template <class T>
    bool TryGet(const std::string& path, T& value) {
        std::any found;
        if (!TryGetValue(path, typeid(T), found)) return false;
        value = std::any_cast<T>(found);
        return true;
    }
    template <class T>
    void Set(const std::string& path, const T& value, bool writeToPrefs = false) {
        SetValue(path, ValueTypeOf<T>(), std::any(value), writeToPrefs);
    }
    void Set(const std::string& path, const char* value, bool writeToPrefs = false) {
        Set(path, std::string(value ? value : ""), writeToPrefs);
    }
    virtual void Remove(const std::string& path) = 0;
    virtual void AddListener(const std::string& valueName, UpdateCallback callback) = 0;
    virtual void RemoveListener(const std::string& valueName) = 0;

    // The untyped operations behind the typed ones.
    virtual std::any GetValue(const std::string& path, const ValueType& type, const std::any& defaultValue) = 0;
    virtual bool TryGetValue(const std::string& path, const std::type_info& type, std::any& value) = 0;
    virtual void SetValue(const std::string& path, const ValueType& type, const std::any& value, bool writeToPrefs) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IDataStateService) {
    r.Name("Modules.General.IDataStateService").AsInterface();
}

}  // namespace Modules::General
