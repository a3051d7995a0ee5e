/*
 * Keeps one table for the whole process of the attribute types each declared field carries; Add
 * fills it and IsDefined searches it, both under the same mutex.
 */
#include "foundation/Serialization/FieldAttributes.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace Serialization {

namespace {
struct Table {
    std::mutex mutex;
    std::unordered_map<engine::TypeId, std::map<std::string, std::vector<engine::TypeId>, std::less<>>> marks;
};

Table& Marks() {
    // Built on first use, so an Add during static initialisation finds a ready table.
    static Table table;
    return table;
}
}  // namespace

void FieldAttributes::Add(engine::TypeId declaringType, std::string_view field, engine::TypeId attribute) {
    Table& table = Marks();
    std::lock_guard lock(table.mutex);
    auto& attributes = table.marks[declaringType][std::string(field)];
    // Adding the same mark again changes nothing.
    if (std::find(attributes.begin(), attributes.end(), attribute) == attributes.end()) attributes.push_back(attribute);
}

bool FieldAttributes::IsDefined(const engine::FieldInfo& field, engine::TypeId attribute) {
    if (!attribute.IsValid()) return false;
    Table& table = Marks();
    std::lock_guard lock(table.mutex);
    // Marks are found under the declaring type, and find, unlike operator[], adds no entries for
    // unmarked fields.
    auto type = table.marks.find(field.declaringType);
    if (type == table.marks.end()) return false;
    auto marks = type->second.find(field.name);
    if (marks == type->second.end()) return false;
    return std::any_of(marks->second.begin(), marks->second.end(), [&](engine::TypeId carried) {
        // If B derives from A, a field marked B answers for both, while one marked A does not
        // answer for B.
        return carried == attribute || engine::TypeRegistry::IsAssignable(carried, attribute);
    });
}

}  // namespace Serialization
