#pragma once
// A prize of the generic prize pool: an id, and an icon and preview that nothing fills (the kit's
// links are authored but never resolved into them).
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "util/Assets/AssetLink.h"

namespace engine::render {
class Sprite;
}
namespace engine::scene {
class SceneObject;
}

namespace Modules::UiKit::Rewards {

class IPrizeInfo {
public:
    virtual ~IPrizeInfo() = default;
    virtual const std::string& Id() const = 0;
    virtual std::shared_ptr<engine::render::Sprite> Icon() const = 0;
    virtual std::shared_ptr<engine::scene::SceneObject> PreviewObject() const = 0;
};

class PrizeInfo : public IPrizeInfo {
public:
    PrizeInfo() = default;
    // A bare id makes a prize.
    PrizeInfo(std::string prizeId) : id(std::move(prizeId)) {}  // NOLINT(google-explicit-constructor)

    const std::string& Id() const override { return id; }
    std::shared_ptr<engine::render::Sprite> Icon() const override { return nullptr; }
    std::shared_ptr<engine::scene::SceneObject> PreviewObject() const override { return nullptr; }

    std::string id;
    General::HelperClasses::AssetLink icon;
    General::HelperClasses::AssetLink blueprint;
};

class SimplePrizeInfo : public IPrizeInfo {
public:
    SimplePrizeInfo() = default;
    explicit SimplePrizeInfo(std::string prizeId) : id(std::move(prizeId)) {}

    const std::string& Id() const override { return id; }
    std::shared_ptr<engine::render::Sprite> Icon() const override { return nullptr; }
    std::shared_ptr<engine::scene::SceneObject> PreviewObject() const override { return nullptr; }

    std::string id;
};

ENGINE_DECLARE_TYPE(PrizeInfo);
ENGINE_DECLARE_TYPE(SimplePrizeInfo);

}  // namespace Modules::UiKit::Rewards
