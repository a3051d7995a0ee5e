#pragma once
// Picks and shows the result label of a finished segment: by liquid for most levels, with fixed labels
// for roomless segments and some level kinds (the rule table in TurnOnLabel).
#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "services/Data/Pipes/PipeTypes.h"

class LevelSegmentBase;

class LabelsHandler : public engine::content::SerializedComponent<LabelsHandler> {
public:
    using LiquidType = Sprocklet::Pipes::LiquidType;
    using LabelTable = engine::content::SerializedDictionary<LiquidType, engine::Ref<engine::scene::Transform>>;

    // Hides the previous label and picks the new one; the fixed labels are shown at once, a label
    // from the liquid tables is left to ShowLabel. A table without the liquid nor None picks nothing.
    void TurnOnLabel(bool isWin, const LevelSegmentBase* segment);
    // TurnOnLabel, then the label and its parent are shown and the parent's sequence plays.
    void ShowLabel(bool isWin, const LevelSegmentBase* segment);
    void TurnOffLastLabel();
    engine::scene::Transform* LastLabel() const { return lastLabel.Get(); }

    void RemapReferences(engine::scene::Remapper& remapper) override;

    LabelTable successLabels;
    LabelTable failedLabels;
    engine::Ref<engine::scene::Transform> bbqFailLabel;
    engine::Ref<engine::scene::Transform> roomlessSuccessLabel;
    engine::Ref<engine::scene::Transform> roomlessFailLabel;

private:
    // The entry for `key`, else the None entry; null (logged) without both.
    static engine::scene::Transform* FromTable(const LabelTable& table, LiquidType key, bool isWin);

    engine::Ref<engine::scene::Transform> lastLabel;
};

ENGINE_DECLARE_TYPE(LabelsHandler);
