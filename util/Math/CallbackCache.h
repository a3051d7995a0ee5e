#pragma once
// Keyed one-shot callbacks: Call runs a key's callbacks once, in order, and forgets the key.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/meta/Delegate.h"

template <class T>
class CallbackCache {
public:
    using Callback = engine::Delegate<void(T)>;

    // An equal callback (same function, same object) is added once.
    void AddCallback(const std::string& key, const Callback& callback) {
        auto& list = callbacks[key];
        if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
    }
    // False for a key without callbacks; otherwise runs them and removes the key.
    bool Call(const std::string& key, T argument) {
        auto it = callbacks.find(key);
        if (it == callbacks.end()) return false;
        // Taken out first: a callback may add to or call the cache again.
        std::vector<Callback> list = std::move(it->second);
        callbacks.erase(it);
        for (const Callback& callback : list) callback(argument);
        return true;
    }
    bool DoesCallersExist(const std::string& key) const { return callbacks.count(key) != 0; }
    void RemoveAll(const std::string& key) { callbacks.erase(key); }

private:
    std::map<std::string, std::vector<Callback>> callbacks;
};
