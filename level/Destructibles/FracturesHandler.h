#pragma once
// On a shattered model: once the model breaks, its pieces shrink away after a while and switch off;
// disabling the model brings them back whole.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class FracturesHandler : public engine::content::SerializedComponent<FracturesHandler> {
public:
    static constexpr float FadedScale = 0.05f;
    static constexpr float MaxExtraDelay = 0.5f;

    std::vector<engine::scene::Ref<engine::scene::Transform>> pieces;
    float fadeDelay = 2.5f;
    float fadeDuration = 0.8f;

    void StartTimer();

protected:
    void OnDisable() override;
};
ENGINE_DECLARE_TYPE(FracturesHandler);
