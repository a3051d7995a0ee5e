/*
 * Keeps JSON as a tree of variants and converts it from and to text through nlohmann-json. Parsing
 * feeds the library's reader events to JsonBuilder, which fills the tree in place; dumping first
 * copies the tree into the library's ordered document. Objects are vectors of pairs in insertion
 * order, with a hash index beside them once they are large enough. FindAt uses that index only
 * while its recorded size equals the member count and otherwise scans, so code that changes
 * members has to update, rebuild or drop the index.
 */
#include "engine/platform/json/JsonValue.h"

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace engine::platform {
namespace {

using Ordered = nlohmann::ordered_json;

// Recurses once per nesting level and copies the whole tree, so a dump briefly needs memory for
// both forms.
Ordered ToLibrary(const JsonValue& v) {
    switch (v.Type()) {
        case JsonType::Null:
            return nullptr;
        case JsonType::Boolean:
            return v.AsBool();
        case JsonType::Integer:
            return v.AsInt();
        case JsonType::Float:
            return v.AsDouble();
        case JsonType::String:
            return v.AsString();
        case JsonType::Array: {
            Ordered out = Ordered::array();
            for (const auto& e : v.Items()) out.push_back(ToLibrary(e));
            return out;
        }
        case JsonType::Object: {
            Ordered out = Ordered::object();
            const auto& members = v.Members();
            // The library's ordered object finds keys by walking them: append unseen keys directly, and
            // leave only a repeated key (last value, first place) to its lookup.
            auto& list = static_cast<Ordered::object_t::Container&>(out.get_ref<Ordered::object_t&>());
            list.reserve(members.size());
            // The views point at keys owned by the source value, which stays unchanged for the
            // whole loop.
            std::unordered_set<std::string_view> seen;
            seen.reserve(members.size());
            for (const auto& [k, e] : members) {
                if (seen.insert(k).second)
                    list.emplace_back(k, ToLibrary(e));
                else
                    out[k] = ToLibrary(e);
            }
            return out;
        }
    }
    return nullptr;
}

[[noreturn]] void WrongType(const char* wanted) {
    throw InvalidCastException(std::string("The JSON value is not ") + wanted + ".");
}

}  // namespace

namespace {
// Folds the upper half of a 64-bit hash into the lower one, so the 32 bits kept in a slot depend
// on all of it.
uint32_t HashKey(std::string_view key) {
    const size_t h = std::hash<std::string_view>{}(key);
    return static_cast<uint32_t>(h ^ (h >> 32));
}
}  // namespace

// Puts position `at` into the table (which has room).
void JsonValue::IndexInsert(KeyIndex& index, uint32_t hash, size_t at) {
    // The slot count is a power of two, so masking works as the modulo. With 32 slots the mask is
    // 31, a hash of 70 starts at slot 6, and probing wraps from slot 31 to slot 0.
    const size_t mask = index.slots.size() - 1;
    size_t i = hash & mask;
    while (index.slots[i].at) i = (i + 1) & mask;
    // The position is stored plus one because 0 marks an empty slot.
    index.slots[i] = {hash, static_cast<uint32_t>(at + 1)};
}

JsonValue::JsonValue(ObjectItems items) : value_(std::move(items)) {
    Reindex();
}

// The index can be cloned as it stands: it holds positions, not pointers, and the copied members
// sit at the same positions.
JsonValue::JsonValue(const JsonValue& other)
    : value_(other.value_), index_(other.index_ ? std::make_unique<KeyIndex>(*other.index_) : nullptr) {}

JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) {
        value_ = other.value_;
        index_ = other.index_ ? std::make_unique<KeyIndex>(*other.index_) : nullptr;
    }
    return *this;
}

JsonValue::~JsonValue() = default;

// Rebuilds the index from the current members, or drops it for small objects and for values that
// are not objects.
void JsonValue::Reindex() {
    const auto* members = std::get_if<ObjectItems>(&value_);
    if (!members || members->size() < kIndexFrom) {
        index_.reset();
        return;
    }
    if (!index_) index_ = std::make_unique<KeyIndex>();
    // Doubling until there are two slots per member keeps the table at most half full: 16 members
    // get 32 slots, 17 get 64. The free slots are what ends each probe loop.
    size_t capacity = 32;
    while (capacity < members->size() * 2) capacity *= 2;
    index_->slots.assign(capacity, {});
    // Inserting in member order puts the earlier of two equal keys first on the probe path, so the
    // index finds the same member as a plain scan.
    for (size_t i = 0; i < members->size(); ++i) IndexInsert(*index_, HashKey((*members)[i].first), i);
    index_->size = members->size();
}

size_t JsonValue::FindAt(std::string_view key) const {
    const auto* members = std::get_if<ObjectItems>(&value_);
    if (!members) return std::string_view::npos;
    // A differing count means the index does not describe the present members, so the lookup falls
    // through to the scan.
    if (index_ && index_->size == members->size()) {
        const uint32_t hash = HashKey(key);
        const size_t mask = index_->slots.size() - 1;
        for (size_t i = hash & mask; index_->slots[i].at; i = (i + 1) & mask) {
            const auto& slot = index_->slots[i];
            // The stored hash is compared first, which avoids most string comparisons; the key
            // itself must still match, because different keys can share a hash.
            if (slot.hash == hash && (*members)[slot.at - 1].first == key) return slot.at - 1;
        }
        return std::string_view::npos;
    }
    for (size_t i = 0; i < members->size(); ++i)
        if ((*members)[i].first == key) return i;
    return std::string_view::npos;
}

// Builds the tree straight from the library's reader: no intermediate document, and the nesting
// depth is counted here rather than by a per-value callback (which rescans the parent).
class JsonBuilder final : public nlohmann::json_sax<Ordered> {
public:
    JsonValue root;

    // The callbacks return true to let the reader continue; failures leave by exception.
    bool null() override { return Put(JsonValue()); }
    bool boolean(bool v) override { return Put(JsonValue(v)); }
    bool number_integer(number_integer_t v) override { return Put(JsonValue(static_cast<int64_t>(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        // The reader reports non-negative integers here, so ordinary values such as 5 are turned
        // into the signed type. 9223372036854775807 stays an integer, and one more becomes a
        // float.
        if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return Put(JsonValue(static_cast<int64_t>(v)));
        return Put(JsonValue(static_cast<double>(v)));  // beyond 64-bit signed: kept as the nearest double
    }
    bool number_float(number_float_t v, const string_t&) override { return Put(JsonValue(static_cast<double>(v))); }
    bool string(string_t& v) override { return Put(JsonValue(std::move(v))); }
    bool binary(binary_t&) override { return Put(JsonValue()); }
    bool start_object(std::size_t) override { return Open(JsonValue::ObjectItems{}); }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return Open(JsonValue::ArrayItems{}); }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool key(string_t& k) override {
        // A repeated key keeps its first place and takes the last value.
        member_ = &(*stack_.back())[k];
        return true;
    }
    // Throws instead of returning false, so Parse has no result to check after the reader returns.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        throw JsonParseError(e.what(), position);
    }

private:
    // Where the next value goes: the root, the member just keyed, or the end of an array.
    JsonValue* Slot() {
        if (stack_.empty()) return &root;
        JsonValue* top = stack_.back();
        // Appends a null element and hands out its address for the value to be moved into. For an
        // object, key() has already set member_ by the time its value arrives.
        if (auto* items = std::get_if<JsonValue::ArrayItems>(&top->value_)) return &items->emplace_back();
        return member_;
    }
    bool Put(JsonValue v) {
        *Slot() = std::move(v);
        return true;
    }
    bool Open(JsonValue container) {
        // Hostile nesting is refused before it can exhaust the stack of anything that walks the tree.
        if (stack_.size() >= static_cast<size_t>(JsonValue::kMaxDepth))
            throw JsonParseError("JSON nesting is deeper than " + std::to_string(JsonValue::kMaxDepth) + " levels", 0);
        // Taken after the depth check, so a refused container leaves no element behind. With the
        // limit at 512, the 513th open container is the one refused.
        JsonValue* slot = Slot();
        *slot = std::move(container);
        // The pointer stays valid while this container is open: its parent's vector can grow only
        // after the matching end event has popped it.
        stack_.push_back(slot);
        return true;
    }

    // The chain of open containers, outermost first. It is empty before the root arrives and again
    // once the root is complete.
    std::vector<JsonValue*> stack_;
    JsonValue* member_ = nullptr;
};

JsonValue JsonValue::Parse(std::string_view text) {
    // The library stops at a NUL byte as at the end of the input, so "123" and a NUL would pass;
    // JSON has no raw NUL anywhere (inside a string it must be escaped).
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonParseError("a NUL byte at offset " + std::to_string(nul) + " is not JSON", nul);
    try {
        JsonBuilder builder;
        Ordered::sax_parse(text.begin(), text.end(), &builder);
        // The explicit move matters: a member of a local object is not moved implicitly on return,
        // and the whole tree would be copied.
        return std::move(builder.root);
    } catch (const JsonParseError&) {
        throw;
    } catch (const Ordered::parse_error& e) {
        throw JsonParseError(e.what(), e.byte);
    } catch (const Ordered::exception& e) {
        throw JsonParseError(e.what(), 0);
    }
}

std::string JsonValue::Dump() const {
    // An indent of -1 selects the one-line form, and the false keeps non-ASCII characters as UTF-8
    // instead of escaping them.
    return ToLibrary(*this).dump(-1, ' ', false, Ordered::error_handler_t::replace);
}

std::string JsonValue::DumpPretty(int indent) const {
    return ToLibrary(*this).dump(indent, ' ', false, Ordered::error_handler_t::replace);
}

bool JsonValue::AsBool() const {
    if (const bool* b = std::get_if<bool>(&value_)) return *b;
    WrongType("a boolean");
}

int64_t JsonValue::AsInt() const {
    if (const int64_t* i = std::get_if<int64_t>(&value_)) return *i;
    // The bound lies just below 2^63, about 9.223e18, so the cast cannot overflow. 3.0 reads as 3,
    // while 3.5, 1e19, NaN and the infinities throw.
    if (const double* d = std::get_if<double>(&value_); d && std::trunc(*d) == *d && std::fabs(*d) < 9.2e18)
        return static_cast<int64_t>(*d);
    WrongType("an integer");
}

double JsonValue::AsDouble() const {
    if (const double* d = std::get_if<double>(&value_)) return *d;
    // Integers beyond 2^53 may be rounded to the nearest double here.
    if (const int64_t* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    WrongType("a number");
}

const std::string& JsonValue::AsString() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    WrongType("a string");
}

const JsonValue::ArrayItems& JsonValue::Items() const {
    if (const auto* a = std::get_if<ArrayItems>(&value_)) return *a;
    WrongType("an array");
}

JsonValue::ArrayItems& JsonValue::Items() {
    if (auto* a = std::get_if<ArrayItems>(&value_)) return *a;
    WrongType("an array");
}

const JsonValue::ObjectItems& JsonValue::Members() const {
    if (const auto* o = std::get_if<ObjectItems>(&value_)) return *o;
    WrongType("an object");
}

JsonValue::ObjectItems& JsonValue::Members() {
    if (auto* o = std::get_if<ObjectItems>(&value_)) {
        index_.reset();  // the caller may rename or reorder members
        return *o;
    }
    WrongType("an object");
}

size_t JsonValue::Size() const {
    if (const auto* a = std::get_if<ArrayItems>(&value_)) return a->size();
    if (const auto* o = std::get_if<ObjectItems>(&value_)) return o->size();
    return 0;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    const auto& items = Items();
    if (index >= items.size()) throw ArgumentOutOfRangeException("index");
    return items[index];
}

void JsonValue::Add(JsonValue item) {
    // A null value becomes an array on the first Add; any other type that is not an array throws
    // from Items().
    if (IsNull()) value_ = ArrayItems{};
    Items().push_back(std::move(item));
}

const JsonValue* JsonValue::Find(std::string_view key) const {
    const size_t at = FindAt(key);
    // The pointer refers into the member vector, so appending or removing members can invalidate
    // it.
    return at == std::string_view::npos ? nullptr : &std::get<ObjectItems>(value_)[at].second;
}

JsonValue& JsonValue::operator[](std::string_view key) {
    if (IsNull()) value_ = ObjectItems{};
    // Goes around the mutable Members(), which would drop the index on each access.
    auto* members = MembersOrNull();
    if (!members) WrongType("an object");
    if (const size_t at = FindAt(key); at != std::string_view::npos) return (*members)[at].second;
    // Must be read before the append, which changes the member count that the index is compared
    // with.
    const bool indexed = index_ && index_->size == members->size();
    members->emplace_back(std::string(key), JsonValue());
    if (indexed) {
        // Holds the table at half full or less: with 32 slots the 16th member still fits, and the
        // 17th triggers a rebuild to 64 slots.
        if (members->size() * 2 > index_->slots.size()) {
            Reindex();  // grows the table: amortised over the appends
        } else {
            IndexInsert(*index_, HashKey(key), members->size() - 1);
            index_->size = members->size();
        }
    } else if (members->size() >= kIndexFrom) {
        // Reached when an object without a matching index has grown to the threshold, for instance
        // after mutable Members() dropped it.
        Reindex();
    }
    // The reference lasts only until the next append or removal, since either can move the
    // members.
    return members->back().second;
}

bool JsonValue::Remove(std::string_view key) {
    auto* members = MembersOrNull();
    const size_t at = FindAt(key);
    if (!members || at == std::string_view::npos) return false;
    members->erase(members->begin() + static_cast<std::ptrdiff_t>(at));
    // Members behind the removed one move down by one, which makes their stored positions wrong,
    // so the table is rebuilt. Each removal therefore costs time proportional to the object's
    // size.
    Reindex();
    return true;
}

}  // namespace engine::platform
