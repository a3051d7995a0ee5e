#pragma once
// Markers of the segment templates that the level kinds look up: the mirrored root of a gas
// segment's car or a laboratory's converter, and the node of a kitchen's pan flame.
#include "engine/content/SerializedComponent.h"
#include "level/Characters/CharacterEnums.h"

class SpeciallLevelFlipItem : public engine::content::SerializedComponent<SpeciallLevelFlipItem> {
public:
    bool isFlipped = false;
    SpecialFlipItem itemType = SpecialFlipItem::None;

    bool IsFlipped() const { return isFlipped; }
    SpecialFlipItem FlipItem() const { return itemType; }
};

class FinalVfxMarker : public engine::content::SerializedComponent<FinalVfxMarker> {};

ENGINE_DECLARE_TYPE(SpeciallLevelFlipItem);
ENGINE_DECLARE_TYPE(FinalVfxMarker);
