#pragma once
// Marks a segment's room: its size class and the camera size that shows it. The segment's pre-zoom
// and the in-game screen's outcome camera read it.
#include "engine/content/SerializedComponent.h"
#include "level/Contracts/IRoomMarker.h"

class RoomMarker : public engine::content::SerializedComponent<RoomMarker>, public Sprocklet::Game::IRoomMarker {
public:
    enum class RoomType { None = 0, Small = 1, Big = 2 };

    // Camera size by room type: None 14, Small 14, Big 18.
    static float OrthoSizeOf(RoomType type);

    RoomType GetRoomType() const { return roomType; }
    float OrthoSize() const override { return OrthoSizeOf(roomType); }

    RoomType roomType = RoomType::None;
};

ENGINE_DECLARE_TYPE(RoomMarker::RoomType);
ENGINE_DECLARE_TYPE(RoomMarker);
