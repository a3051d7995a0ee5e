#pragma once
// The three stars of the fail overlay: the star panel pops in, and the stars the player lost fly away.
// A StarController is one star with its glow and its fly-away sequence.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class StarController : public engine::content::SerializedComponent<StarController> {
public:
    static constexpr const char* StarLeftSound = "Star_left";

    // Back at its place and size, shown, with no glow.
    void EnableStar();
    void DisableStar();
    // The star drops, shakes, shrinks and glows after a second, then hides; a sound and a light haptic
    // accompany it on scaled time.
    void PlayFlyAwayAnimation();
    bool IsFlyingAway() const { return sequence.IsActive(); }

    engine::Ref<engine::scene::SceneObject> activeState;
    engine::Ref<engine::ui::Image> emission;

protected:
    void OnDisable() override;

private:
    void ResetStar();

    engine::tween::Sequence sequence;
};

class StarsHandler : public engine::content::SerializedComponent<StarsHandler> {
public:
    // Shows the panel with `count` stars kept of three; a repeated single star replays nothing.
    void SetStars(int count);
    int LastStarsCount() const { return lastStarsCount; }

    engine::Ref<engine::ui::RectTransform> starsRoot;
    std::vector<engine::Ref<StarController>> stars;

protected:
    void OnEnable() override;

private:
    StarController* Star(size_t index) const;

    int lastStarsCount = 0;
};

ENGINE_DECLARE_TYPE(StarController);
ENGINE_DECLARE_TYPE(StarsHandler);
