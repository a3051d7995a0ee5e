#pragma once
// The authored progress-map data: kinds repeat along the levels in `levelKindsLoop`, each kind is an
// index into `levelKindsData`. The current level comes from the statistics service.
#include <vector>

#include "ui/UiKit/Progress/ProgressMapData.h"

namespace Modules::UiKit::ProgressMap {

class ProgressMapDataDelegate : public IProgressMapDelegate {
public:
    int StartLevelIndex() const override { return startLevelIndex; }
    // The statistics' current level number - 1; 0 without a statistics service.
    int CurrentLevelIndex() const override;
    // -1 (no kind) with an empty loop.
    int GetKindByLevelIndex(int levelIndex) const override;
    // Null for a kind outside levelKindsData.
    const ProgressMapData* GetMapDataByKind(int kind) const override;

    std::vector<int> levelKindsLoop;
    std::vector<ProgressMapData> levelKindsData;
    int startLevelIndex = 0;
};

ENGINE_DECLARE_TYPE(ProgressMapDataDelegate);

}  // namespace Modules::UiKit::ProgressMap
