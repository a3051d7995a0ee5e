#pragma once
// An in-memory tree of typed values addressed by dotted paths ("app.runs"), with change listeners on
// exact paths. Values keep their exact type; reading one as another type is a type error.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/base/Exceptions.h"

namespace Modules::General {

class DataState {
public:
    using UpdateCallback = std::function<void(const std::any& oldValue, const std::any& newValue)>;

    struct StateListener {
        std::function<void(const std::any& oldValue, const std::any& newValue)> UpdateCallback;
        std::string GroupName;
        std::string ListenValue;
    };

    struct StateLeaf {
        std::map<std::string, std::any> values;
        std::map<std::string, std::unique_ptr<StateLeaf>> leaves;
        StateLeaf* parent = nullptr;
    };

    static inline const std::string DefaultGroup = "default";

    DataState();
    DataState(const DataState&) = delete;
    DataState& operator=(const DataState&) = delete;

    // The value at the path, or T{} when absent.
    template <class T>
    T Get(const std::string& path) const {
        const std::any* found = Find(path);
        if (!found) return T{};
        return Checked<T>(*found);
    }
    template <class T>
    bool TryGet(const std::string& path, T& value) const {
        const std::any* found = Find(path);
        if (!found) return false;
        value = Checked<T>(*found);
        return true;
    }
    // Stores the value and calls the path's listeners with (old, new); old is T{} when absent.
    template <class T>
    void Set(const std::string& path, const T& value) {
        SetValue(path, std::any(value), std::any(T{}));
    }

    // Untyped forms: Find answers null when absent. SetValue uses `defaultOld` as the old value when
    // the path holds nothing of the new value's type.
    const std::any* Find(const std::string& path) const;
    void SetValue(const std::string& path, std::any value, const std::any& defaultOld);

    void Remove(const std::string& valueName);
    void AddListener(const std::string& valueName, UpdateCallback callback);
    // Removes the first listener of that exact path.
    void RemoveListener(const std::string& valueName);
    std::vector<const StateListener*> GetListeners(const std::string& valueName) const;
    void Listen(const std::string& groupName) { currentGroup = groupName; }
    // Removes every listener of the group.
    void Stop(const std::string& groupName);

    // InvalidCastException unless the value holds exactly `type`.
    static void CheckType(const std::any& value, const std::type_info& type);

private:
    template <class T>
    static T Checked(const std::any& value) {
        CheckType(value, typeid(T));
        return std::any_cast<T>(value);
    }
    static std::vector<std::string> Split(const std::string& path);

    std::vector<StateListener> listeners;
    StateLeaf leaf;
    std::string currentGroup = DefaultGroup;
};

}  // namespace Modules::General
