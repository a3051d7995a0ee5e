#pragma once
// A content database data asset over an item type: the authored items in order, looked up by
// exact id (the first match wins). Started by the start-up queue (order 690) as IContentDatabase.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Rewards/IContentDatabase.h"

namespace Modules::UiKit {

template <class T>
class ContentDatabase : public IContentDatabase {
public:
    static constexpr int StartUpOrder = 690;

    const std::vector<std::shared_ptr<T>>& Items() const { return items; }

    std::shared_ptr<IContentItem> Get(const std::string& id) override {
        for (const auto& item : items)
            if (item && item->Id() == id) return item;
        return nullptr;
    }

    std::vector<std::shared_ptr<T>> items;
};

}  // namespace Modules::UiKit

namespace engine {

template <class T>
struct TypeRegistration<Modules::UiKit::ContentDatabase<T>> {
    using D = Modules::UiKit::ContentDatabase<T>;
    static void Register(TypeBuilder<D>& r) {
        r.Name("Modules.UiKit.ContentDatabase").template GenericArguments<T>();
        r.template Interface<Modules::UiKit::IContentDatabase>();
        r.template StartUp<Modules::UiKit::IContentDatabase>(D::StartUpOrder);
        r.Field("items", &D::items);
    }
};

}  // namespace engine
