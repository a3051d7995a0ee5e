#pragma once
// An asset link with how its copies are pooled (authored beside templates; nothing reads it yet).
#include "util/Assets/AssetLink.h"

struct AssetLinkWrapper {
    Modules::General::HelperClasses::AssetLink link;
    bool shouldUsePool = true;
    int preInstantiateCount = 1;

    AssetLinkWrapper() = default;
    explicit AssetLinkWrapper(const engine::ObjectPtr& asset) : link(asset) {}
    AssetLinkWrapper(const engine::ObjectPtr& asset, bool usePool, int count)
        : link(asset), shouldUsePool(usePool), preInstantiateCount(count) {}
};

ENGINE_REGISTER_TYPE_INLINE(AssetLinkWrapper) {
    r.Name("AssetLinkWrapper");
    r.Field("link", &AssetLinkWrapper::link)
        .Field("shouldUsePool", &AssetLinkWrapper::shouldUsePool)
        .Field("preInstantiateCount", &AssetLinkWrapper::preInstantiateCount);
}
