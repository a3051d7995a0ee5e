/*
 * Fills in message texts and maps between element types and their read-only collection types. The
 * registry's collection shape drives the three collection methods: it names the element type and
 * supplies the functions that create and fill an instance.
 */
#include "foundation/Ioc/ServiceProviderUtilities.h"

#include <mutex>
#include <unordered_map>

namespace Modules::Trellon::Ioc {

std::string ServiceProviderUtilities::Format(std::string_view message, std::string_view arg0, std::string_view arg1) {
    std::string text;
    text.reserve(message.size() + arg0.size() + arg1.size());
    for (size_t i = 0; i < message.size(); ++i) {
        // Other braces are copied unchanged, and inserted arguments are not scanned again. For "a
        // {0}" and "X", the brace is at i = 2, 2 + 2 is below the size 5, and the result is "a X".
        if (message[i] == '{' && i + 2 < message.size() && message[i + 2] == '}' &&
            (message[i + 1] == '0' || message[i + 1] == '1')) {
            text += message[i + 1] == '0' ? arg0 : arg1;
            i += 2;
        } else {
            text += message[i];
        }
    }
    return text;
}

engine::TypeId ServiceProviderUtilities::CollectionElementType(engine::TypeId type) {
    if (!type) return {};
    const engine::CollectionShape* shape = type.Info().Collection();
    return shape && shape->IsReadOnlyShape() ? shape->element : engine::TypeId();
}

engine::TypeId ServiceProviderUtilities::ServiceListType(engine::TypeId elementType) {
    if (!elementType) return {};
    // Found once per element type; a miss is not kept, the list type may register later.
    static std::mutex mutex;
    static std::unordered_map<engine::TypeId, engine::TypeId> found;
    {
        std::lock_guard lock(mutex);
        if (auto it = found.find(elementType); it != found.end()) return it->second;
    }
    for (engine::TypeId type : engine::TypeRegistry::AllTypes()) {
        const engine::CollectionShape* shape = type.Info().Collection();
        // Narrower than CollectionElementType, which accepts the other read-only shapes too.
        if (!shape || shape->kind != engine::CollectionKind::ReadOnlyList || shape->element != elementType) continue;
        // The registry walk runs without the lock. If two threads find a list type at once,
        // emplace keeps the first entry.
        std::lock_guard lock(mutex);
        found.emplace(elementType, type);
        return type;
    }
    return {};
}

engine::ObjectPtr ServiceProviderUtilities::CreateCollection(engine::TypeId collectionType,
                                                             const std::vector<engine::ObjectPtr>& items) {
    const engine::TypeInfo& info = collectionType.Info();
    const engine::CollectionShape* shape = info.Collection();
    // `collectionType` must have a collection shape; an empty `items` gives an empty collection,
    // not a null object.
    auto holder = std::make_shared<engine::Any>(shape->createEmpty());
    for (const auto& item : items) shape->append(*holder, engine::Any(item));
    // The collection lives inside the holder; the object points at it.
    void* collection = const_cast<void*>(info.View(*holder));
    // This aliasing pointer shares ownership of the holder, so the Any lives as long as a
    // reference to the collection does.
    return engine::ObjectPtr(std::shared_ptr<void>(holder, collection), collectionType);
}

}  // namespace Modules::Trellon::Ioc
