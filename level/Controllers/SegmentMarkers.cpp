/*
 * Registers the two marker components, with the flip item's fields under the names by which
 * serialized data refers to them.
 */
#include "level/Controllers/SegmentMarkers.h"

ENGINE_REGISTER_TYPE(SpeciallLevelFlipItem) {
    r.Name("SpeciallLevelFlipItem").Base<engine::scene::Component>().Constructor<>();
    r.Field("isFlipped", &SpeciallLevelFlipItem::isFlipped).Field("itemType", &SpeciallLevelFlipItem::itemType);
}

ENGINE_REGISTER_TYPE(FinalVfxMarker) {
    r.Name("FinalVfxMarker").Base<engine::scene::Component>().Constructor<>();
}
