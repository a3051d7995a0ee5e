/*
 * Answers the progress map's questions about levels from authored lists and the statistics
 * service. A level index is wrapped into the kinds loop, and the kind found there is an index into
 * the kind data. The two lookups chain: the -1 for an empty loop becomes null data in the second.
 */
#include "ui/UiKit/Progress/ProgressMapDataDelegate.h"

#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"

namespace Modules::UiKit::ProgressMap {

ENGINE_REGISTER_TYPE(ProgressMapItemState) {
    r.Name("Modules.UiKit.ProgressMap.ProgressMapItemState")
        .Value("None", ProgressMapItemState::None)
        .Value("Incomplete", ProgressMapItemState::Incomplete)
        .Value("Current", ProgressMapItemState::Current)
        .Value("Complete", ProgressMapItemState::Complete);
}

ENGINE_REGISTER_TYPE(ProgressMapData) {
    r.Name("Modules.UiKit.ProgressMap.ProgressMapData");
    r.Field("StateAlias", &ProgressMapData::StateAlias)
        .Field("StateIcon", &ProgressMapData::StateIcon)
        .Field("IncompleteState", &ProgressMapData::IncompleteState)
        .Field("CurrentState", &ProgressMapData::CurrentState)
        .Field("CompleteState", &ProgressMapData::CompleteState);
}

ENGINE_REGISTER_TYPE(ProgressMapDataDelegate) {
    r.Name("Modules.UiKit.ProgressMap.ProgressMapDataDelegate");
    r.Field("levelKindsLoop", &ProgressMapDataDelegate::levelKindsLoop)
        .Field("levelKindsData", &ProgressMapDataDelegate::levelKindsData)
        .Field("startLevelIndex", &ProgressMapDataDelegate::startLevelIndex);
}

// Turns the service's level number into a zero-based index: number 8 gives 7.
int ProgressMapDataDelegate::CurrentLevelIndex() const {
    auto statistics = General::Services::StatisticsManager();
    return statistics ? statistics->CurrentLevelNumber() - 1 : 0;
}

int ProgressMapDataDelegate::GetKindByLevelIndex(int levelIndex) const {
    // Leaving here also keeps the modulo below from dividing by zero.
    if (levelKindsLoop.empty()) return -1;
    const int count = static_cast<int>(levelKindsLoop.size());
    int at = levelIndex % count;
    // The % operator keeps the sign of the left side. With three kinds, level 7 lands on slot 1,
    // while level -1 gives -1 and is moved to slot 2.
    if (at < 0) at += count;
    return levelKindsLoop[static_cast<size_t>(at)];
}

const ProgressMapData* ProgressMapDataDelegate::GetMapDataByKind(int kind) const {
    if (kind < 0 || kind >= static_cast<int>(levelKindsData.size())) return nullptr;
    // Points into the vector, so it must not be kept across a change to levelKindsData.
    return &levelKindsData[static_cast<size_t>(kind)];
}

}  // namespace Modules::UiKit::ProgressMap
