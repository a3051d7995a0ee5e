/*
 * Registers the room marker and its size classes by name and maps each class to a camera size.
 */
#include "screens/Gui/Ingame/RoomMarker.h"

ENGINE_REGISTER_TYPE(RoomMarker::RoomType) {
    using enum RoomMarker::RoomType;
    r.Name("RoomMarker+RoomType").Value("None", None).Value("Small", Small).Value("Big", Big);
}

ENGINE_REGISTER_TYPE(RoomMarker) {
    r.Name("RoomMarker").Base<engine::scene::Component>().Interface<Sprocklet::Game::IRoomMarker>().Constructor<>();
    r.Field("roomType", &RoomMarker::roomType);
}

// The return after the switch also serves values outside the enum.
float RoomMarker::OrthoSizeOf(RoomType type) {
    switch (type) {
        case RoomType::Big:
            return 18.f;
        case RoomType::None:
        case RoomType::Small:
            break;
    }
    return 14.f;
}
