#pragma once
// The visuals of a coin cart: the coin heap and a randomly chosen treasure object rise with the fill,
// and a "+N" money label flies up whenever the cart's money reaches a new multiple of 20.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class CartViewHandler : public engine::content::SerializedComponent<CartViewHandler> {
public:
    engine::scene::Ref<engine::scene::Transform> coinsImageTransform;
    std::vector<engine::scene::Ref<engine::scene::SceneObject>> specialObjectsVariants;
    engine::scene::Ref<engine::scene::Transform> announcerRoot;
    float minCoinsTransformPosition = 0.f;
    float maxCoinsTransformPosition = 0.f;
    float announcerFlightAngle = 45.f;
    float flightRadius = 2.f;
    float flightDuration = 0.35f;
    float fadeDelay = 1.f;
    float fadeDuration = 0.4f;

    void UpdateFillPercent(float fillPercent);
    engine::scene::Transform* SpecialObjectsTransform() const { return specialObjectsTransform.Get(); }
    float LastShownMoneyAnnouncer() const { return lastShownMoneyAnnouncer; }

protected:
    void OnWake() override;

private:
    void CheckAnnouncer(float fillPercent);
    void ShowAnnouncer(int amount);

    float lastShownMoneyAnnouncer = 0.f;
    engine::scene::Ref<engine::scene::Transform> specialObjectsTransform;
};
ENGINE_DECLARE_TYPE(CartViewHandler);
