/*
 * Keeps one record per C++ type that has been asked for and answers lookups by native type, full
 * name and short name, as well as upcasts, field copies and creation. A record is filed in two
 * steps: AllocateType stores it under its native type before the registration body runs, and
 * PublishType adds its names once that body has succeeded. The indexes live in one process-wide
 * state behind a recursive mutex and hold plain pointers to records owned by its deque. Lookups do
 * not run registrations, so a name is found only after TypeOf has been called for that type.
 */
#include "engine/core/meta/TypeRegistry.h"

#include <cxxabi.h>

#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/base/Log.h"

namespace engine {

namespace {

struct RegistryState {
    // Recursive because TypeSlot::Get holds it while a registration body runs, and PublishType or
    // a nested TypeOf locks it again on the same thread.
    std::recursive_mutex mutex;
    // Each record is its own heap object, so the raw pointers held by the maps stay valid while
    // the deque grows.
    std::deque<std::unique_ptr<TypeInfo>> types;  // index - 1 -> record
    std::unordered_map<std::type_index, TypeInfo*> byNative;
    std::unordered_map<std::string, TypeInfo*> byFullName;
    std::unordered_map<std::string, TypeInfo*> bySimpleName;
};

RegistryState& State() {
    static RegistryState* state = new RegistryState();  // lives for the run: records are referenced everywhere
    return *state;
}

// "ns::Outer::Inner" -> "ns.Outer.Inner", the fallback name of a type that never registered.
std::string NativeName(const std::type_info& native) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence the std::free deleter. When it fails, the
    // mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(native.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : native.name();
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Depth-first walk over the base links. The pointer is adjusted one link at a time, since with
// multiple inheritance each base may sit at a different address; the first path that reaches the
// target wins.
void* UpcastSearch(void* object, const TypeInfo& from, TypeId to, int depth) {
    if (from.Id() == to) return object;
    if (depth > 64) return nullptr;  // a malformed registration cannot loop forever
    for (const BaseLink& base : from.Bases()) {
        if (!base.type || !base.upcast) continue;
        if (void* p = UpcastSearch(base.upcast(object), base.type.Info(), to, depth + 1)) return p;
    }
    return nullptr;
}

// Follows type links only, without needing an upcast function, so it can say yes for a link that
// UpcastSearch has to skip.
bool AssignableSearch(const TypeInfo& from, TypeId to, int depth) {
    if (from.Id() == to) return true;
    if (depth > 64) return false;
    for (const BaseLink& base : from.Bases())
        if (base.type && AssignableSearch(base.type.Info(), to, depth + 1)) return true;
    return false;
}

}  // namespace

// The caller must hold the registry mutex, because the deque is changed here without locking. The
// index must be the current size plus one: the first record gets 1 and sits in slot 0.
TypeInfo* AllocateTypeRecord(const std::type_info& native, std::size_t index) {
    auto info = std::make_unique<TypeInfo>();
    info->index_ = index;
    info->native_ = &native;
    info->fullName_ = NativeName(native);
    const auto cut = info->fullName_.find_last_of('.');
    info->name_ = cut == std::string::npos ? info->fullName_ : info->fullName_.substr(cut + 1);
    TypeInfo* raw = info.get();
    State().types.push_back(std::move(info));
    return raw;
}

namespace detail {

std::recursive_mutex& RegistryMutex() {
    return State().mutex;
}

TypeInfo* AllocateType(const std::type_info& native) {
    RegistryState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    TypeInfo* info = AllocateTypeRecord(native, s.types.size() + 1);
    // Filed before the registration body runs, so FindByNative also finds types that never
    // registered or are still registering.
    s.byNative.emplace(std::type_index(native), info);
    return info;
}

// A registration that threw leaves isRegistered_ false, so its type stays reachable by native type
// but gets no name here.
void PublishType(TypeInfo& info) {
    // Generic instances share their definition's name; they are reached through TypeOf only.
    if (!info.IsRegistered() || !info.GenericArguments().empty() || info.FullName().empty()) return;
    RegistryState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // emplace leaves an existing entry alone, so a second type with the same name does not
    // displace the first.
    auto [it, added] = s.byFullName.emplace(info.FullName(), &info);
    // Built-ins of the same width share a short name ("long" for long and long long): the first is found.
    const bool sameBuiltIn = info.Kind() == TypeKind::Primitive && it->second->Kind() == TypeKind::Primitive;
    if (!added && it->second != &info && !sameBuiltIn)
        Log::Error("Type registry: the name '" + info.FullName() + "' is registered twice; the first one is kept.");
    s.bySimpleName.emplace(info.Name(), &info);
}

void ReportRegistrationFailure(TypeInfo& info, const char* what) {
    Log::Error("Type registry: the registration of '" + info.FullName() + "' failed: " + what);
}

TypeId FindNativeType(const std::type_info& native) {
    return TypeRegistry::FindByNative(native);
}

void* UpcastPointer(void* object, TypeId from, TypeId to) {
    return TypeRegistry::Upcast(object, from, to);
}

// Names the source type in the message: "nothing" for an empty value, the record's display name
// when there is one, otherwise the demangled native name.
void ThrowBadCast(const std::any& value, TypeId target) {
    std::string source = "nothing";
    if (value.has_value()) {
        const TypeId found = TypeRegistry::FindByNative(value.type());
        source = found ? found.DisplayName() : NativeName(value.type());
    }
    throw InvalidCastException("Unable to cast object of type '" + source + "' to type '" + target.DisplayName() +
                               "'.");
}

}  // namespace detail

// Splits at the first comma and trims both halves: "Ns.Valve, Game" looks up "Ns.Valve" and then
// checks the module "Game".
TypeId TypeRegistry::FindByName(std::string_view name) {
    std::string_view module;
    if (const auto comma = name.find(','); comma != std::string_view::npos) {
        module = Trim(name.substr(comma + 1));
        name = name.substr(0, comma);
    }
    name = Trim(name);
    RegistryState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const auto it = s.byFullName.find(std::string(name));
    if (it == s.byFullName.end()) return {};
    // The module can only reject a match when both sides name one; a record without a module
    // matches whatever was asked for.
    if (!module.empty() && !it->second->Module().empty() && it->second->Module() != module) return {};
    return it->second->Id();
}

TypeId TypeRegistry::FindBySimpleName(std::string_view name) {
    RegistryState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const auto it = s.bySimpleName.find(std::string(name));
    return it == s.bySimpleName.end() ? TypeId() : it->second->Id();
}

TypeId TypeRegistry::FindByNative(const std::type_info& native) {
    RegistryState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const auto it = s.byNative.find(std::type_index(native));
    return it == s.byNative.end() ? TypeId() : it->second->Id();
}

bool TypeRegistry::IsAssignable(TypeId from, TypeId to) {
    if (!from || !to) return false;
    // The universal object type is accepted without any base link leading to it. Upcast has no
    // such case, so a yes here does not promise a non-null pointer there.
    if (to.Info().Kind() == TypeKind::Object) return true;
    return AssignableSearch(from.Info(), to, 0);
}

void* TypeRegistry::Upcast(void* object, TypeId from, TypeId to) {
    if (!object || !from || !to) return nullptr;
    return UpcastSearch(object, from.Info(), to, 0);
}

void TypeRegistry::CopyFields(TypeId type, const void* from, void* to) {
    if (!type || !from || !to) return;
    // The class chain as AllFields walks it, each level's pointers adjusted once.
    std::vector<TypeId> chain;
    // Collected from derived to base and then walked backwards. The size limit ends the loop if
    // the base types form a cycle.
    for (TypeId t = type; t && chain.size() <= 64; t = t.Info().BaseType()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const std::vector<FieldInfo>& fields = it->Info().Fields();
        if (fields.empty()) continue;
        // The cast only satisfies Upcast's signature; the source is read through a const pointer
        // afterwards.
        const void* source = Upcast(const_cast<void*>(from), type, *it);
        void* target = Upcast(to, type, *it);
        // A level that the base links cannot reach is skipped, since its fields would be applied
        // to an unadjusted pointer.
        if (!source || !target) continue;
        for (const FieldInfo& f : fields)
            if (!f.isStatic) f.Copy(source, target);
    }
}

ObjectPtr TypeRegistry::Create(TypeId type) {
    if (!type) throw ArgumentNullException("type");
    return type.Info().Create();
}

// Unlike Create, which throws for an invalid type, this logs and returns null for a bad name, so
// callers must check the result.
ObjectPtr TypeRegistry::CreateByName(std::string_view name) {
    const TypeId type = FindByName(name);
    if (!type) {
        Log::Error("Type registry: no type named '" + std::string(name) + "'.");
        return {};
    }
    if (!type.Info().CanCreate()) {
        Log::Error("Type registry: '" + type.DisplayName() + "' has no parameterless constructor.");
        return {};
    }
    return type.Info().Create();
}

// Returns a copy made under the lock, so the caller can walk it while other types are being added.
// It includes types that have a record but no registration.
std::vector<TypeId> TypeRegistry::AllTypes() {
    RegistryState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    std::vector<TypeId> all;
    all.reserve(s.types.size());
    for (const auto& t : s.types) all.push_back(t->Id());
    return all;
}

}  // namespace engine
