#pragma once
// The tutorial caption of a valve or pin: the announcer template placed under the active screen at
// the screen point of the segment's tutorial text root. Shared by the valve and pin tutorials.
#include <string>

#include "engine/scene/Ref.h"
#include "puzzle/Host/ITutorialAnnouncer.h"

namespace engine::scene {
class SceneObject;
}

namespace Sprocklet::Pipes {

class TutorialCaption {
public:
    static constexpr float MaxTextSize = 65.f;

    // The shown caption, or null when the segment has no text root (or something it needs is missing,
    // which is logged).
    static ITutorialAnnouncer* Show(const std::string& textKey, float bounceTime);
    // Stops the caption and destroys its object; the pointer is cleared.
    static void Remove(engine::scene::Ref<engine::scene::SceneObject>& captionObject);
    // The object of a caption made by Show.
    static engine::scene::SceneObject* ObjectOf(ITutorialAnnouncer* announcer);
};

}  // namespace Sprocklet::Pipes
