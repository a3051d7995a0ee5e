#pragma once
// The builder screen's full-screen touch area: a pointer down on it raises TouchBegan and the release
// TouchEnded, once per touch; switching the zone off ends a touch in progress.
#include <memory>

#include "builder/Events/BuilderEvents.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/events/EventTrigger.h"

namespace Modules::UiKit::Builder {

class BuilderScreenTouchZone : public engine::content::SerializedComponent<BuilderScreenTouchZone> {
public:
    virtual void BeginTouch();
    virtual void EndTouch();
    bool IsTouching() const { return isTouching; }

    engine::Ref<engine::ui::EventTrigger> touchZoneEventTrigger;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<BuilderEvents> events;
    bool isTouching = false;
};
ENGINE_DECLARE_TYPE(BuilderScreenTouchZone);

}  // namespace Modules::UiKit::Builder
