#pragma once
// The look of one level kind on the progress map: its icon and the icon templates of a level before,
// at and after the current one; and the map's data contract.
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::ProgressMap {

enum class ProgressMapItemState { None = 0, Incomplete = 1, Current = 2, Complete = 3 };

class ProgressMapData {
public:
    std::string StateAlias = "New State";
    std::shared_ptr<engine::render::Sprite> StateIcon;
    std::shared_ptr<engine::scene::SceneObject> IncompleteState;
    std::shared_ptr<engine::scene::SceneObject> CurrentState;
    std::shared_ptr<engine::scene::SceneObject> CompleteState;
};

// Where the map reads its levels. An unknown kind answers null data.
class IProgressMapDelegate {
public:
    virtual ~IProgressMapDelegate() = default;
    virtual int StartLevelIndex() const = 0;
    virtual int CurrentLevelIndex() const = 0;
    virtual int GetKindByLevelIndex(int levelIndex) const = 0;
    virtual const ProgressMapData* GetMapDataByKind(int kind) const = 0;
};

ENGINE_DECLARE_TYPE(ProgressMapItemState);
ENGINE_DECLARE_TYPE(ProgressMapData);

}  // namespace Modules::UiKit::ProgressMap
