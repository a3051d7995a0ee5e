/*
 * Serves typed values by path from an in-memory DataState with the preferences store behind it. A
 * read looks in memory first, goes to preferences on a miss and then keeps what it got, while a
 * write changes memory and reaches preferences only on request. The native type of the value picks
 * the stored form: ints, floats and strings directly, booleans as 1 or 0, dates as packed decimal
 * text and the rest as JSON. ReadFromPrefs and WriteToPrefs test the types in the same order and
 * must stay matched, or stored values stop reading back.
 */
#include "foundation/State/DataStateService.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/platform/json/JsonBinder.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/General/Services.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace Modules::General {

using engine::platform::Preferences;
using HelperClasses::CustomPlayerPrefs;

ENGINE_REGISTER_TYPE(DataStateService) {
    r.Name("Modules.General.DataStateService")
        .Interface<IDataStateService>()
        .Interface<InitializationQueue::IInitializableService>()
        .StartUp<IDataStateService>(-667);
}

namespace {
// Kept in engine::Systems, so Instance() and InitializeService() share one cached pointer.
struct InstanceSlot {
    std::shared_ptr<IDataStateService> instance;
};

// The registry default goes through normalize so that it has the same native type as the values
// kept beside it; a type without a default gives an empty any.
std::any TypeDefault(const IDataStateService::ValueType& type) {
    engine::Any value = type.type.Info().DefaultValue();
    return value.has_value() ? type.normalize(value) : std::any();
}

template <class T>
bool Is(const IDataStateService::ValueType& type) {
    // Compares the type_info objects, not their addresses, since one type may have several.
    return *type.native == typeid(T);
}
}  // namespace

std::shared_ptr<IDataStateService> DataStateService::Instance() {
    InstanceSlot& slot = engine::Systems::Get<InstanceSlot>();
    if (slot.instance) return slot.instance;
    if (auto registered = Services::GetService<IDataStateService>()) return slot.instance = registered;
    auto created = std::make_shared<DataStateService>();
    // The slot is filled before registration, so a call to Instance() made while registering gets
    // this same object.
    slot.instance = created;
    Services::CreateServiceSingleton<IDataStateService, DataStateService>(created);
    return created;
}

void DataStateService::InitializeService(Trellon::Ioc::IServiceContainer& container,
                                         CompleteCallback onCompleteCallback, ErrorCallback) {
    if (!Trellon::Ioc::GetService<IDataStateService>(container)) {
        // The lock gives null when no shared_ptr owns this object; the slot then stays as it was.
        if (auto self = weak_from_this().lock()) engine::Systems::Get<InstanceSlot>().instance = self;
    }
    if (onCompleteCallback) onCompleteCallback();
}

std::any DataStateService::GetValue(const std::string& path, const ValueType& type, const std::any& defaultValue) {
    if (const std::any* found = state.Find(path)) {
        DataState::CheckType(*found, *type.native);
        return *found;
    }
    // A default is cached like a stored value: if the first read of a missing int passes 5, a
    // later read passing 7 still gets 5.
    std::any value = ReadFromPrefs(path, type, defaultValue);
    state.SetValue(path, value, TypeDefault(type));
    return value;
}

// Leaves value untouched on a miss. A path that is in preferences but was not yet read or set also
// answers false.
bool DataStateService::TryGetValue(const std::string& path, const std::type_info& type, std::any& value) {
    const std::any* found = state.Find(path);
    if (!found) return false;
    DataState::CheckType(*found, type);
    value = *found;
    return true;
}

void DataStateService::SetValue(const std::string& path, const ValueType& type, const std::any& value,
                                bool writeToPrefs) {
    // Preferences come first: if the any holds another type than the one named, the cast throws
    // and memory keeps its old value.
    if (writeToPrefs) WriteToPrefs(path, type, value);
    state.SetValue(path, value, TypeDefault(type));
}

void DataStateService::Remove(const std::string& path) {
    // Both copies must go, or the next GetValue would bring the value back from preferences.
    Preferences::DeleteKey(path);
    state.Remove(path);
}

void DataStateService::AddListener(const std::string& valueName, UpdateCallback callback) {
    state.AddListener(valueName, std::move(callback));
}

void DataStateService::RemoveListener(const std::string& valueName) {
    state.RemoveListener(valueName);
}

std::any DataStateService::ReadFromPrefs(const std::string& path, const ValueType& type, const std::any& defaultValue) {
    if (Is<int>(type)) return Preferences::GetInt(path, std::any_cast<int>(defaultValue));
    if (Is<float>(type)) return Preferences::GetFloat(path, std::any_cast<float>(defaultValue));
    if (Is<std::string>(type)) return Preferences::GetString(path, std::any_cast<std::string>(defaultValue));
    // Only a stored 1 reads as true; a stored 2 gives false even when the default is true.
    if (Is<bool>(type)) return Preferences::GetInt(path, std::any_cast<bool>(defaultValue) ? 1 : 0) == 1;

    const std::string text = Preferences::GetString(path);
    // For dates and JSON, empty text counts as no value and is not logged.
    if (text.empty()) return defaultValue;
    if (Is<engine::DateTime>(type)) {
        engine::DateTime date;
        if (CustomPlayerPrefs::TryDecodeDateTime(text, date)) return date;
        engine::Log::Error("DataStateService: the value under '" + path + "' is not a stored date: '" + text + "'");
        return defaultValue;
    }
    try {
        return type.normalize(
            engine::platform::JsonBinder::FromJson(engine::platform::JsonValue::Parse(text), type.type));
    } catch (const std::exception& e) {
        engine::Log::Error("DataStateService: the value under '" + path + "' is not readable JSON: " + e.what());
        // GetValue caches this default, so the unreadable text is logged once rather than on each
        // read, and it stays in the store until overwritten or removed.
        return defaultValue;
    }
}

void DataStateService::WriteToPrefs(const std::string& path, const ValueType& type, const std::any& value) {
    if (Is<int>(type)) return (void)Preferences::SetInt(path, std::any_cast<int>(value));
    if (Is<float>(type)) return (void)Preferences::SetFloat(path, std::any_cast<float>(value));
    if (Is<std::string>(type)) return (void)Preferences::SetString(path, std::any_cast<std::string>(value));
    if (Is<bool>(type)) return (void)Preferences::SetInt(path, std::any_cast<bool>(value) ? 1 : 0);
    if (Is<engine::DateTime>(type))
        return (void)Preferences::SetString(path,
                                            CustomPlayerPrefs::EncodeDateTime(std::any_cast<engine::DateTime>(value)));
    Preferences::SetString(path, engine::platform::JsonBinder::ToJson(value, type.type).Dump());
}

}  // namespace Modules::General
