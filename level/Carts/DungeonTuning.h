#pragma once
// The dungeon data the carts read: the hub's asset, or the class defaults when it is missing.
#include <memory>

#include "services/Data/Dungeon/DungeonData.h"
#include "services/DataHub/DataHub.h"

inline std::shared_ptr<Sprocklet::Data::DungeonData> DungeonTuning() {
    auto data = Sprocklet::Data::DataHub::Instance()->DungeonData();
    return data ? data : std::make_shared<Sprocklet::Data::DungeonData>();
}
