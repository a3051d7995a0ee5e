/*
 * Turns a progress value into a visible bar. Each setter stores its value and calls Rebuild, which
 * derives the fill's right anchor, the label's number and the fill image's enabled state from the
 * current fields. The fill, label and image are each optional and are skipped when unset. The
 * fields are public too, but a direct write shows only after the next setter call.
 */
#include "ui/UiKit/Progress/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Exceptions.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/text/NumberFormat.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(ProgressBar) {
    r.Name("Modules.UiKit.ProgressBar").Base<engine::scene::Component>();
    r.Field("fillTransform", &ProgressBar::fillTransform)
        .Field("minAnchor", &ProgressBar::minAnchor)
        .Field("maxAnchor", &ProgressBar::maxAnchor)
        .Field("progressValueLabel", &ProgressBar::progressValueLabel)
        .Field("minProgressValue", &ProgressBar::minProgressValue)
        .Field("maxProgressValue", &ProgressBar::maxProgressValue)
        .Field("isWholeProgressValue", &ProgressBar::isWholeProgressValue)
        .Field("progressValueFloatFormat", &ProgressBar::progressValueFloatFormat)
        .Field("shouldDisableFillOnZeroProgress", &ProgressBar::shouldDisableFillOnZeroProgress)
        .Field("fillImage", &ProgressBar::fillImage)
        .Field("progress", &ProgressBar::progress);
}

namespace {
[[noreturn]] void ThrowNoLabel(const char* verb, const char* bound) {
    throw engine::InvalidOperationException(std::string("Can't ") + verb + " " + bound +
                                            " progress value without value label");
}
}  // namespace

void ProgressBar::SetProgress(float value) {
    progress = std::clamp(value, 0.f, 1.f);
    Rebuild();
}

float ProgressBar::MinProgressValue() const {
    if (!progressValueLabel) ThrowNoLabel("get", "min");
    return minProgressValue;
}

// No order between min and max is enforced: with min 10 and max 0, progress 0.25 shows 7.5, so the
// number counts down.
void ProgressBar::SetMinProgressValue(float value) {
    if (!progressValueLabel) ThrowNoLabel("set", "min");
    minProgressValue = value;
    Rebuild();
}

float ProgressBar::MaxProgressValue() const {
    if (!progressValueLabel) ThrowNoLabel("get", "max");
    return maxProgressValue;
}

void ProgressBar::SetMaxProgressValue(float value) {
    if (!progressValueLabel) ThrowNoLabel("set", "max");
    maxProgressValue = value;
    Rebuild();
}

void ProgressBar::Rebuild() {
    if (auto* fill = fillTransform.Get()) {
        engine::Vector2 anchor = fill->AnchorMax();
        // Only x moves; y is written back as it was read. With anchors 0.1 and 0.9, progress 0.25
        // gives 0.3.
        anchor.x = engine::Mathf::Lerp(minAnchor, maxAnchor, progress);
        fill->SetAnchorMax(anchor);
    }
    if (auto* label = progressValueLabel.Get()) {
        const float value = engine::Mathf::Lerp(minProgressValue, maxProgressValue, progress);
        // Whole numbers drop the fraction instead of rounding: 0 to 10 at progress 0.37 is 3.7 and
        // shows 3, not 4.
        if (isWholeProgressValue)
            label->SetText(std::to_string(static_cast<int>(std::trunc(value))));
        else
            label->SetText(engine::FormatNumber(value, progressValueFloatFormat));
    }
    // The negated comparison also counts a NaN progress, which std::clamp lets through, as zero.
    if (auto* image = fillImage.Get()) image->SetEnabled(!(shouldDisableFillOnZeroProgress && !(progress > 0.f)));
}

}  // namespace Modules::UiKit
