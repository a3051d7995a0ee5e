#pragma once
// A label whose Hindi text is turned into the Kruti Dev encoding at its first frame.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"

class hindiGlyph : public engine::content::SerializedComponent<hindiGlyph> {
public:
    engine::Ref<engine::ui::Label> hindiText;

protected:
    void OnFirstFrame() override;
};
ENGINE_DECLARE_TYPE(hindiGlyph);
