#pragma once
// What the data and asset services read of the running level: its segment index and its extra
// mechanic. The level runtime sits above this folder, so it publishes its running level here when a
// level starts (held weakly: a finished level reads as none). Without a level: segment 0, no mechanic.
#include <memory>

#include "services/Data/Levels/LevelTypes.h"

namespace Sprocklet::Data {

class IActiveLevelInfo {
public:
    virtual ~IActiveLevelInfo() = default;
    virtual int CurrentSegmentIndex() const = 0;
    virtual SpecialMechanicsType SpecialMechanicType() const = 0;
};

class ActiveLevelInfo {
public:
    // Per run (a fresh test world starts with none).
    static void Set(std::weak_ptr<IActiveLevelInfo> level);
    static std::shared_ptr<IActiveLevelInfo> Current();
    static int CurrentSegmentIndex();
    static SpecialMechanicsType SpecialMechanicType();
};

}  // namespace Sprocklet::Data
