#pragma once
// The dungeon segment: its pipes pour coins into carts that roll in one after another. It has no
// final connector; each filled cart is a stage of the HUD, and the last full cart wins the segment.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "level/Carts/ICartSegment.h"
#include "level/Segments/IStagedSegment.h"
#include "level/Segments/LevelSegmentBase.h"

class CartsController;
namespace engine::physics3d {
class Collider;
}
namespace Sprocklet::Pipes {
class PipesController;
class WaterEffectController;
}  // namespace Sprocklet::Pipes

class LevelSegmentDungeon : public engine::content::SerializedComponent<LevelSegmentDungeon, LevelSegmentBase>,
                            public Sprocklet::Game::IStagedSegment,
                            public ICartSegment {
public:
    engine::scene::Ref<engine::scene::Transform> cartsSpawnRoot;
    engine::scene::Ref<engine::scene::Transform> cartsEndRoot;
    std::vector<engine::scene::Ref<engine::scene::Transform>> cartsTargetPoints;
    bool shouldUseCustomCartSpeed = false;
    float customSpeed = 0.f;

    int CartsCount() const override { return static_cast<int>(cartsTargetPoints.size()); }
    int CartIndex() const override { return cartIndex; }
    CartsController* Carts() const { return cartsController.Get(); }
    Sprocklet::Pipes::PipesController* Pipes() const { return pipesController.Get(); }

    void Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId) override;
    // Always a success: the carts stop where they are, the flow stops and the carts' money becomes
    // the level's result money.
    void Complete(bool isSuccessfullyCompleted, LiquidType liquidType) override;
    const Sprocklet::Pipes::FinalConnectorsList* FinalConnectors() const override { return &noFinalConnectors; }
    std::vector<engine::physics3d::Collider*> GetActiveCartsColliders() const;
    // Its carts read the running level's theme and cheer this segment's characters.
    std::optional<Vexo::Services::ThemeType> CartTheme() const override;
    std::weak_ptr<Sprocklet::Characters::CharacterStates::SegmentCharactersState> CartCharactersState() const override;

private:
    void OnCartFilled(int index);

    engine::scene::Ref<Sprocklet::Pipes::PipesController> pipesController;
    engine::scene::Ref<Sprocklet::Pipes::WaterEffectController> waterEffectController;
    engine::scene::Ref<CartsController> cartsController;
    Sprocklet::Pipes::FinalConnectorsList noFinalConnectors;
    int cartIndex = -1;
};
ENGINE_DECLARE_TYPE(LevelSegmentDungeon);
