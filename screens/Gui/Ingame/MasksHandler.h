#pragma once
// Switches the window mask that frames the room on the segment outcome overlay, by room type.
#include <optional>

#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "screens/Gui/Ingame/RoomMarker.h"

class MasksHandler : public engine::content::SerializedComponent<MasksHandler> {
public:
    struct WindowSizeInfo {
        engine::Ref<engine::scene::Transform> maskTransform;
        engine::Ref<engine::scene::Transform> backTransform;
    };

    // Hides the mask in use and shows the one of `roomType`; a room type missing from the table is
    // logged and leaves no mask shown.
    void SetWindowInfo(RoomMarker::RoomType roomType);
    const std::optional<WindowSizeInfo>& CurrentMaskInfo() const { return lastMask; }

    void RemapReferences(engine::scene::Remapper& remapper) override;

    engine::content::SerializedDictionary<RoomMarker::RoomType, WindowSizeInfo> masksHandler;

private:
    static void SetShown(const WindowSizeInfo& info, bool shown);

    std::optional<WindowSizeInfo> lastMask;
};

ENGINE_DECLARE_TYPE(MasksHandler::WindowSizeInfo);
ENGINE_DECLARE_TYPE(MasksHandler);
