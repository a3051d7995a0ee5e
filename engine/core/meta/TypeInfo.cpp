/*
 * Answers queries on type records and runs their closures on shared objects. Member lookups try
 * the type itself and then its bases, interfaces included, while AllFields and StartUp follow the
 * chain given by BaseType. Access to instance members goes through InstanceFor, which supplies the
 * pointer to the declaring part that the closures cast without checking.
 */
#include "engine/core/meta/TypeInfo.h"

#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace engine {

namespace {
// Name and FullName return references, so the empty text needs an object that outlives the call.
const std::string& NoName() {
    static const std::string empty;
    return empty;
}

// A pointer to the part of `object` that is a `declaring`; refuses objects of other types.
void* InstanceFor(const ObjectPtr& object, TypeId declaring) {
    if (object.IsNull()) throw ArgumentNullException("instance");
    // The result can differ from object.Get() when the declaring type is a base at an offset, so
    // the closures need p and not the original pointer.
    void* p = TypeRegistry::Upcast(object.Get(), object.Type(), declaring);
    if (!p)
        throw ArgumentException(
            "Object of type '" + object.Type().DisplayName() + "' is not a '" + declaring.DisplayName() + "'.",
            "instance");
    return p;
}
}  // namespace

const TypeInfo& TypeId::Info() const {
    if (!info_) throw InvalidOperationException("The type id is empty.");
    return *info_;
}
const std::string& TypeId::Name() const {
    return info_ ? info_->Name() : NoName();
}
const std::string& TypeId::FullName() const {
    return info_ ? info_->FullName() : NoName();
}
std::string TypeId::DisplayName() const {
    return info_ ? info_->DisplayName() : "null";
}
// Valid ids count from 1, so the 0 sorts an invalid id before them in operator<.
std::size_t TypeId::Index() const {
    return info_ ? info_->Index() : 0;
}

// The first rule that fits wins: short name, array, full name. "Game.Outer+Box" with the argument
// int gives "Game.Outer.Box<int>", and an array of int arrays gives "int[][]".
std::string TypeInfo::DisplayName() const {
    if (!shortName_.empty()) return shortName_;
    if (hasCollection_ && collection_.kind == CollectionKind::Array && collection_.element)
        return collection_.element.DisplayName() + "[]";
    std::string name = fullName_;
    for (char& c : name)
        if (c == '+') c = '.';
    if (!genericArguments_.empty()) {
        name += '<';
        for (std::size_t i = 0; i < genericArguments_.size(); ++i) {
            if (i) name += ", ";
            name += genericArguments_[i].DisplayName();
        }
        name += '>';
    }
    return name;
}

TypeId TypeInfo::BaseType() const {
    for (const BaseLink& b : bases_)
        if (!b.isInterface) return b.type;
    return {};
}

const ConstructorInfo* TypeInfo::ParameterlessConstructor() const {
    for (const ConstructorInfo& c : constructors_)
        if (c.parameters.empty()) return &c;
    return nullptr;
}

ObjectPtr TypeInfo::Create() const {
    const ConstructorInfo* c = ParameterlessConstructor();
    if (!c) throw InvalidOperationException("No parameterless constructor defined for type '" + DisplayName() + "'.");
    // The empty span matches the zero parameters, so it passes the count check in TypeBuilder's
    // Invoke.
    return c->Invoke({});
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all;
    // Fields of interfaces are left out here, although FindField can find them. A name declared on
    // both base and derived type appears twice, the base's first.
    if (const TypeId base = BaseType()) all = base.Info().AllFields();
    for (const FieldInfo& f : fields_) all.push_back(&f);
    return all;
}

// The first member matching `pred` on `info`, else on its bases, depth first in declaration order.
template <class Member, class List, class Pred>
const Member* FindInHierarchy(const TypeInfo& info, List list, const Pred& pred) {
    for (const Member& m : (info.*list)())
        if (pred(m)) return &m;
    // With bases A and B, the whole branch of A is searched before B, so a member on a base of A
    // is found ahead of one on B.
    for (const BaseLink& b : info.Bases())
        if (const Member* m = b.type ? FindInHierarchy<Member>(b.type.Info(), list, pred) : nullptr) return m;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    return FindInHierarchy<FieldInfo>(*this, &TypeInfo::Fields, [&](const FieldInfo& f) { return f.name == name; });
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    return FindInHierarchy<MethodInfo>(*this, &TypeInfo::Methods, [&](const MethodInfo& m) { return m.name == name; });
}

// An overload of another kind does not end the search: if the type has just Play() and its base
// Play(string), asking for String finds the base's.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, MethodArgument argument) const {
    return FindInHierarchy<MethodInfo>(*this, &TypeInfo::Methods,
                                       [&](const MethodInfo& m) { return m.name == name && m.argument == argument; });
}

const StartUpDeclaration* TypeInfo::StartUp() const {
    if (startUp_) return &*startUp_;
    const TypeId base = BaseType();
    // The nearest declaration is returned whole; it is not merged with those further up.
    return base ? base.Info().StartUp() : nullptr;
}

ObjectPtr ConstructorInfo::Invoke(std::span<const Any> arguments) const {
    return invoker(arguments);
}

std::string ConstructorInfo::Signature() const {
    std::string s = declaringType.Name() + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) s += ", ";
        s += parameters[i].FullName();
    }
    return s + ")";
}

Any FieldInfo::GetFrom(const ObjectPtr& object) const {
    // A static field does not look at the object, so a null one is accepted; otherwise InstanceFor
    // throws on null.
    return isStatic ? getter(nullptr) : getter(InstanceFor(object, declaringType));
}

void FieldInfo::SetOn(const ObjectPtr& object, const Any& value) const {
    setter(isStatic ? nullptr : InstanceFor(object, declaringType), value);
}

void MethodInfo::InvokeOn(const ObjectPtr& object, const Any& arg) const {
    invoker(InstanceFor(object, declaringType), arg);
}

std::string EnumValue::ToString() const {
    // Without a type, or with one that has no enum table, the text is the plain number.
    const EnumInfo* e = type ? type.Info().Enum() : nullptr;
    return e ? e->ToString(value) : std::to_string(value);
}

}  // namespace engine
