/*
 * Keeps track of the mask and back pair it last switched on, so that showing a pair for another
 * room type first hides the old one. The pairs come from a table keyed by room type, whose
 * references are remapped entry by entry.
 */
#include "screens/Gui/Ingame/MasksHandler.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "services/Common/EnumNames.h"

ENGINE_REGISTER_TYPE(MasksHandler::WindowSizeInfo) {
    using W = MasksHandler::WindowSizeInfo;
    r.Name("MasksHandler+WindowSizeInfo");
    r.Field("maskTransform", &W::maskTransform).Field("backTransform", &W::backTransform);
}

ENGINE_REGISTER_TYPE(MasksHandler) {
    r.Name("MasksHandler").Base<engine::scene::Component>().Constructor<>();
    r.Field("masksHandler", &MasksHandler::masksHandler);
}

void MasksHandler::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    for (auto key : masksHandler.Keys()) {
        // This is a copy of the entry; without the Set below, the remapped references would be
        // lost.
        WindowSizeInfo info = masksHandler.GetOr(key, {});
        remapper.Remap(info.maskTransform);
        remapper.Remap(info.backTransform);
        masksHandler.Set(key, info);
    }
}

// Either reference may be empty; the other one is still switched.
void MasksHandler::SetShown(const WindowSizeInfo& info, bool shown) {
    if (auto* mask = info.maskTransform.Get()) mask->GetSceneObject().SetActive(shown);
    if (auto* back = info.backTransform.Get()) back->GetSceneObject().SetActive(shown);
}

void MasksHandler::SetWindowInfo(RoomMarker::RoomType roomType) {
    if (lastMask) SetShown(*lastMask, false);
    WindowSizeInfo info;
    if (!masksHandler.TryGetValue(roomType, info)) {
        engine::Log::Error("MasksHandler: no window mask for room type " +
                           std::string(Vexo::Services::EnumName(roomType)) + "; no mask is shown.");
        lastMask.reset();
        return;
    }
    // A copy, so the next call hides this very pair even if the table entry has changed since.
    lastMask = info;
    SetShown(info, true);
}
