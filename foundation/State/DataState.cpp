/*
 * Stores values in a tree where the last segment of a dotted path names a value and the earlier
 * ones name nodes. SetValue creates missing nodes, while Find and Remove stop at the first one
 * that is absent. Listeners sit apart in a flat list, matched on the full path and tagged with the
 * group that was current when they were added, so Listen must come before AddListener for Stop to
 * find them by that group.
 */
#include "foundation/State/DataState.h"

#include <algorithm>

namespace Modules::General {

DataState::DataState() = default;

std::vector<std::string> DataState::Split(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    // "app.runs" gives "app" and "runs", and an empty path gives one empty segment. The result is
    // never empty, which the callers' use of back() relies on.
    while (true) {
        const size_t dot = path.find('.', start);
        if (dot == std::string::npos) {
            segments.push_back(path.substr(start));
            return segments;
        }
        segments.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
}

void DataState::CheckType(const std::any& value, const std::type_info& type) {
    if (value.type() != type) throw engine::InvalidCastException("Specified cast is not valid.");
}

const std::any* DataState::Find(const std::string& path) const {
    const std::vector<std::string> segments = Split(path);
    const StateLeaf* node = &leaf;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        auto it = node->leaves.find(segments[i]);
        if (it == node->leaves.end()) return nullptr;
        node = it->second.get();
    }
    // Values and child nodes are separate maps, so "app" can hold a value while "app.runs" exists
    // below it.
    auto it = node->values.find(segments.back());
    return it == node->values.end() ? nullptr : &it->second;
}

void DataState::SetValue(const std::string& path, std::any value, const std::any& defaultOld) {
    const std::any* current = Find(path);
    // Copied before the store below, which overwrites what current points to. If the path held an
    // int and a string is set, listeners get defaultOld instead of the int.
    const std::any oldValue = current && current->type() == value.type() ? *current : defaultOld;

    const std::vector<std::string> segments = Split(path);
    StateLeaf* node = &leaf;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        auto& child = node->leaves[segments[i]];
        if (!child) {
            child = std::make_unique<StateLeaf>();
            child->parent = node;
        }
        node = child.get();
    }
    // Stored before the callbacks run, so a listener that reads the path sees the new value.
    node->values[segments.back()] = value;

    // A listener may add or remove listeners: call the ones of this moment.
    std::vector<UpdateCallback> callbacks;
    for (const StateListener& listener : listeners)
        if (listener.ListenValue == path && listener.UpdateCallback) callbacks.push_back(listener.UpdateCallback);
    // Runs even when the new value equals the old one. A listener removed by an earlier callback
    // is still called in this round.
    for (const UpdateCallback& callback : callbacks) callback(oldValue, value);
}

void DataState::Remove(const std::string& valueName) {
    const std::vector<std::string> segments = Split(valueName);
    StateLeaf* node = &leaf;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        auto it = node->leaves.find(segments[i]);
        if (it == node->leaves.end()) return;
        node = it->second.get();
    }
    const std::string& last = segments.back();
    // Without a value of that name nothing is removed, not even the node: Remove("app") leaves
    // "app.runs" alone unless "app" itself holds a value. With one, the whole subtree goes too.
    // Listeners are not told.
    if (node->values.erase(last) == 0) return;
    node->leaves.erase(last);
}

void DataState::AddListener(const std::string& valueName, UpdateCallback callback) {
    listeners.push_back(StateListener{std::move(callback), currentGroup, valueName});
}

void DataState::RemoveListener(const std::string& valueName) {
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [&](const StateListener& l) { return l.ListenValue == valueName; });
    if (it != listeners.end()) listeners.erase(it);
}

std::vector<const DataState::StateListener*> DataState::GetListeners(const std::string& valueName) const {
    std::vector<const StateListener*> found;
    // The pointers lead into the listener list, so adding or removing listeners can invalidate
    // them.
    for (const StateListener& listener : listeners)
        if (listener.ListenValue == valueName) found.push_back(&listener);
    return found;
}

void DataState::Stop(const std::string& groupName) {
    std::erase_if(listeners, [&](const StateListener& l) { return l.GroupName == groupName; });
}

}  // namespace Modules::General
