/*
 * Keeps the records behind Type: names, declared bases, constructors and the index from C++
 * runtime types to records. A record is never freed and its address is the type's identity, so a
 * Type is a plain pointer that stays valid for the run. Assignability checks and pointer casts
 * both follow the base links depth first, and reach only bases that were declared. Those walks
 * take no lock, so they rely on the declarations of the types involved being finished.
 */
#include "foundation/Ioc/Types/Type.h"

#include <cctype>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace Modules::Trellon::Ioc {

namespace {

// The cast is needed because isalnum is undefined for negative values, which a plain char can
// hold.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Replaces whole-word occurrences of `from` by `to`.
void ReplaceWord(std::string& text, std::string_view from, std::string_view to) {
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos)) {
        const size_t end = pos + from.size();
        // Both neighbours are checked so that part of a longer word is left alone: "signed char"
        // is found at position 2 of "unsigned char", but the "n" before it rules it out.
        const bool startsWord = pos == 0 || !IsWordChar(text[pos - 1]);
        const bool endsWord = end == text.size() || !IsWordChar(text[end]);
        if (startsWord && endsWord) {
            text.replace(pos, from.size(), to);
            // Moves past the inserted text, so a replacement is not itself searched.
            pos += to.size();
        } else {
            pos = end;
        }
    }
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // Resuming after the inserted text ends the loop even when `to` contains `from`, as when "x"
    // becomes "xx".
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

std::string FullNameOf(std::string_view raw) {
    std::string name(raw);
    ReplaceAll(name, "(anonymous namespace)::", "");
    ReplaceAll(name, "::", ".");
    // Closes the gap between nested brackets: "Box<List<int> >" becomes "Box<List<int>>".
    ReplaceAll(name, " >", ">");
    return name;
}

std::string DisplayNameOf(std::string_view raw) {
    std::string name(raw);
    // The string spellings contain "::", so they must be replaced before FullNameOf turns that
    // into dots. As a full example, "Foo::Box<unsigned int>" first becomes "Foo::Box<uint>" and
    // then "Foo.Box<uint>".
    ReplaceAll(name, "std::__cxx11::basic_string<char>", "string");
    ReplaceAll(name, "std::basic_string<char>", "string");
    // Longest spellings first, so that "long unsigned int" is not read as "long" + "unsigned int".
    static const std::pair<std::string_view, std::string_view> builtIns[] = {
        {"long long unsigned int", "ulong"}, {"long long int", "long"}, {"long unsigned int", "ulong"},
        {"short unsigned int", "ushort"},    {"unsigned char", "byte"}, {"signed char", "sbyte"},
        {"unsigned int", "uint"},            {"long int", "long"},      {"short int", "short"},
    };
    for (const auto& [from, to] : builtIns) ReplaceWord(name, from, to);
    return FullNameOf(name);
}

struct RuntimeTypes {
    std::mutex mutex;
    std::unordered_map<std::type_index, const TypeData*> byIndex;
};

RuntimeTypes& Runtime() {
    static RuntimeTypes* types = new RuntimeTypes();  // lives for the run: type records never die
    return *types;
}

std::mutex& DeclarationMutex() {
    // Created on first use, because declarations can run from static initialisers in other source
    // files, whose order is not fixed.
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

}  // namespace

const std::string& Type::DisplayName() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none = "null";
    return data_ ? data_->displayName : none;
}

const std::string& Type::FullName() const {
    static const std::string none = "null";
    return data_ ? data_->fullName : none;
}

bool Type::IsAbstract() const { return data_ && data_->isAbstract; }
bool Type::IsClass() const { return data_ && data_->isClass; }
Type Type::CollectionElementType() const { return data_ ? data_->elementType : Type(); }

bool Type::IsAssignableTo(Type target) const {
    if (!data_ || !target.data_) return false;
    if (data_ == target.data_) return true;
    // Indirect bases count as well: if A declares B and B declares C, A is assignable to C.
    for (const auto& link : data_->bases)
        if (link.base.IsAssignableTo(target)) return true;
    return false;
}

void* TypeData::CastTo(void* object, Type target) const {
    if (!object || target.IsNone()) return nullptr;
    if (target.Data() == this) return object;
    // A base can lie at another address inside the object, so each step adjusts the pointer with
    // `upcast` before searching further. If several paths lead to the target, the one through the
    // earliest declared base wins.
    for (const auto& link : bases)
        if (void* cast = link.base.Data()->CastTo(link.upcast(object), target)) return cast;
    return nullptr;
}

std::string ConstructorInfo::ToString() const {
    std::string text = "Void .ctor(";
    for (size_t i = 0; i < parameterTypes.size(); ++i) {
        if (i > 0) text += ", ";
        text += parameterTypes[i].FullName();
    }
    return text + ")";
}

namespace Types::detail {

TypeData* NewTypeData(std::string_view rawName, bool isAbstract, bool isClass) {
    auto* data = new TypeData();  // type records live for the run
    data->rawName = std::string(rawName);
    data->displayName = DisplayNameOf(rawName);
    data->fullName = FullNameOf(rawName);
    data->isAbstract = isAbstract;
    data->isClass = isClass;
    return data;
}

void RegisterRuntimeType(std::type_index index, const TypeData* data) {
    auto& runtime = Runtime();
    std::lock_guard lock(runtime.mutex);
    runtime.byIndex[index] = data;
}

const TypeData* FindRuntimeType(std::type_index index) {
    auto& runtime = Runtime();
    std::lock_guard lock(runtime.mutex);
    auto it = runtime.byIndex.find(index);
    // Null means the type was not declared as polymorphic; ObjectRef::From then keeps the static
    // type it was given.
    return it == runtime.byIndex.end() ? nullptr : it->second;
}

void AddBase(TypeData* data, BaseLink link) {
    std::lock_guard lock(DeclarationMutex());
    // A base declared again is ignored and the first link stays, so the walks do not visit it
    // twice.
    for (const auto& existing : data->bases)
        if (existing.base == link.base) return;
    data->bases.push_back(link);
}

void AddConstructor(TypeData* data, ConstructorInfo info) {
    std::lock_guard lock(DeclarationMutex());
    data->constructors.push_back(std::move(info));
}

}  // namespace Types::detail

}  // namespace Modules::Trellon::Ioc
