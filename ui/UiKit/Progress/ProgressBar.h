#pragma once
// A horizontal fill bar: progress 0..1 moves the fill's right anchor between two values and, with a
// label, shows a number between two values. The fill image can hide at zero progress.
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"

namespace Modules::UiKit {

class ProgressBar : public engine::content::SerializedComponent<ProgressBar> {
public:
    float Progress() const { return progress; }
    // Clamped to 0..1, then the bar is rebuilt.
    void SetProgress(float value);
    float MinAnchor() const { return minAnchor; }
    float MaxAnchor() const { return maxAnchor; }
    // These four throw InvalidOperationException without a value label.
    float MinProgressValue() const;
    void SetMinProgressValue(float value);
    float MaxProgressValue() const;
    void SetMaxProgressValue(float value);

    engine::Ref<engine::ui::RectTransform> fillTransform;
    float minAnchor = 0.f;
    float maxAnchor = 1.f;
    engine::Ref<engine::ui::RichLabel> progressValueLabel;
    float minProgressValue = 0.f;
    float maxProgressValue = 1.f;
    bool isWholeProgressValue = false;
    std::string progressValueFloatFormat;
    bool shouldDisableFillOnZeroProgress = false;
    engine::Ref<engine::ui::Image> fillImage;
    float progress = 0.f;

private:
    void Rebuild();
};

ENGINE_DECLARE_TYPE(ProgressBar);

}  // namespace Modules::UiKit
