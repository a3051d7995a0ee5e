#pragma once
// The level-kind result controller of a segment: places its characters, starts its ambience and plays
// the kind's finish scene for the liquid that arrived. One subclass per level kind.
#include "level/Segments/CharacterPlace.h"
#include "services/Data/Pipes/PipeTypes.h"

class BaseLevelController {
public:
    using LiquidType = Sprocklet::Pipes::LiquidType;

    virtual ~BaseLevelController() = default;

    virtual void StartLevel() = 0;
    virtual void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) = 0;
    virtual void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) = 0;
    // Cancels the pending finish step and removes the kind's own effects.
    virtual void Dispose() = 0;
    virtual void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) = 0;
    // Replaces the plumber with the currently selected skin.
    virtual void ReloadPlumberSkin() = 0;
};
