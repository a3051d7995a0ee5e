/*
 * Stores registered properties and class-level methods in one mutex-guarded table keyed by owning
 * type, and finds members by name there or in the engine's registry. A property lookup starts at
 * the requested type and then walks its bases, adjusting the object pointer at each step so that
 * an accessor receives the object it expects. For fields and properties, a null object selects
 * class-level members. The setters and the compiled-method factory build on these lookups and
 * differ in how they treat a missing member.
 */
#include "foundation/Reflection/ReflectionHelper.h"

#include <map>
#include <mutex>

namespace Modules::Trellon::Reflection {

namespace {
struct Members {
    std::vector<PropertyInfo> properties;
    std::vector<StaticMethodInfo> staticMethods;
};

// Filled while types register (any thread), read afterwards. Entries are never removed, so a pointer
// handed out stays valid.
struct Table {
    std::mutex mutex;
    std::map<engine::TypeId, Members> byType;
};
Table& Members_() {
    // Built on first use, so a registration that runs during static initialization of another
    // source file still finds a constructed table.
    static Table table;
    return table;
}
}  // namespace

namespace detail {
void ThrowBindFailure() {
    throw engine::ArgumentException(
        "Cannot bind to the target method because its signature is not compatible with that of the delegate type.");
}
void ThrowNotACallback(engine::TypeId type) {
    throw engine::InvalidCastException("Unable to cast a delegate to type '" + type.Info().DisplayName() + "'.");
}
}  // namespace detail

void ReflectedMembers::AddProperty(engine::TypeId owner, PropertyInfo property) {
    Table& table = Members_();
    std::lock_guard lock(table.mutex);
    // The first registration for a type creates its entry. Duplicates are kept in order, and
    // lookups return the first match, so a later property with the same name and isStatic value is
    // not found.
    table.byType[owner].properties.push_back(std::move(property));
}

void ReflectedMembers::AddStaticMethod(engine::TypeId owner, StaticMethodInfo method) {
    Table& table = Members_();
    std::lock_guard lock(table.mutex);
    table.byType[owner].staticMethods.push_back(std::move(method));
}

const PropertyInfo* ReflectedMembers::FindOwnProperty(engine::TypeId type, std::string_view name, bool isStatic) {
    Table& table = Members_();
    std::lock_guard lock(table.mutex);
    auto it = table.byType.find(type);
    if (it == table.byType.end()) return nullptr;
    for (const PropertyInfo& property : it->second.properties)
        if (property.name == name && property.isStatic == isStatic) return &property;
    return nullptr;
}

const StaticMethodInfo* ReflectedMembers::FindStaticMethod(engine::TypeId type, std::string_view name,
                                                           BindingFlags flags) {
    Table& table = Members_();
    std::lock_guard lock(table.mutex);
    auto it = table.byType.find(type);
    if (it == table.byType.end()) return nullptr;
    // Overloads share a name, so the earliest registered visible one wins. The Static flag is not
    // tested here; callers check it.
    for (const StaticMethodInfo& method : it->second.staticMethods) {
        // Public|Static is 24: a public method passes (24 & 16), a non-public one does not (24 &
        // 32 is 0).
        const bool visible = HasFlag(flags, method.isPublic ? BindingFlags::Public : BindingFlags::NonPublic);
        if (method.name == name && visible) return &method;
    }
    return nullptr;
}

const engine::FieldInfo* ReflectionHelper::GetFieldInfo(engine::TypeId type, const void* obj, std::string_view name) {
    if (!type) return nullptr;
    const engine::FieldInfo* field = type.Info().FindField(name);
    // An instance field needs an object and a class-level field needs null; a mismatch counts as
    // not found.
    if (!field || field->isStatic != (obj == nullptr)) return nullptr;
    return field;
}

const PropertyInfo* ReflectionHelper::GetPropertyInfo(engine::TypeId type, const void* obj, std::string_view name) {
    return FindProperty(type, const_cast<void*>(obj), name).info;
}

ReflectionHelper::BoundProperty ReflectionHelper::FindProperty(engine::TypeId type, void* obj, std::string_view name) {
    if (!type) return {};
    const bool isStatic = obj == nullptr;
    // The type's own property hides a base's property of the same name. The table lock is released
    // before the recursion below, which takes it again.
    if (const PropertyInfo* own = ReflectedMembers::FindOwnProperty(type, name, isStatic)) return {own, obj};
    // An inherited property reads through the object as its declaring base.
    for (const engine::BaseLink& base : type.Info().Bases()) {
        // Null must stay null on the way up, because it is what marks a class-level lookup.
        BoundProperty found = FindProperty(base.type, isStatic ? nullptr : base.upcast(obj), name);
        if (found.info) return found;
    }
    return {};
}

void ReflectionHelper::SetFieldValue(engine::TypeId type, void* obj, std::string_view name, const engine::Any& value) {
    if (const engine::FieldInfo* field = GetFieldInfo(type, obj, name)) field->Set(obj, value);
}

void ReflectionHelper::SetPropertyValue(engine::TypeId type, void* obj, std::string_view name,
                                        const engine::Any& value) {
    const BoundProperty found = FindProperty(type, obj, name);
    if (!found.info) return;
    // A missing property is ignored above, but a read-only one throws, even if a base declares a
    // writable property of that name.
    if (!found.info->CanWrite()) throw engine::ArgumentException("Property set method not found.");
    found.info->setter(found.target, value);
}

// Needs a valid type, which the delegate template checks first. NonPublic|Instance (36) finds
// nothing, since the Public bit is absent.
const engine::MethodInfo* ReflectionHelper::FindInstanceMethod(engine::TypeId type, std::string_view name,
                                                               BindingFlags flags) {
    // The registry's methods are public instance methods.
    if (!HasFlag(flags, BindingFlags::Instance) || !HasFlag(flags, BindingFlags::Public)) return nullptr;
    return type.Info().FindMethod(name);
}

CompiledMethod ReflectionHelper::CreateDelegateToMethod(engine::TypeId objectType, std::string_view methodName,
                                                        BindingFlags bindingFlags) {
    // An invalid type, a missing Static flag and an unknown name all end in the same exception
    // below.
    const StaticMethodInfo* method = objectType && HasFlag(bindingFlags, BindingFlags::Static)
                                         ? ReflectedMembers::FindStaticMethod(objectType, methodName, bindingFlags)
                                         : nullptr;
    if (!method) throw engine::ArgumentNullException("method");
    return CompiledMethod{method};
}

}  // namespace Modules::Trellon::Reflection
