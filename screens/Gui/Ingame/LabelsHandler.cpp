/*
 * Turns a segment's result into one visible label: ShowLabel lets TurnOnLabel choose, then
 * activates the label and its parent and plays the parent's sequence. The choice is kept in
 * lastLabel, through which the next TurnOnLabel or TurnOffLastLabel hides it again. Fixed labels
 * take precedence over the liquid tables.
 */
#include "screens/Gui/Ingame/LabelsHandler.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "level/Game/Level.h"
#include "level/Segments/LevelSegment.h"
#include "services/Common/EnumNames.h"
#include "ui/UiKit/Transitions/DynamicElementsSequence.h"

ENGINE_REGISTER_TYPE(LabelsHandler) {
    using L = LabelsHandler;
    r.Name("LabelsHandler").Base<engine::scene::Component>().Constructor<>();
    r.Field("successLabels", &L::successLabels)
        .Field("failedLabels", &L::failedLabels)
        .Field("bbqFailLabel", &L::bbqFailLabel)
        .Field("roomlessSuccessLabel", &L::roomlessSuccessLabel)
        .Field("roomlessFailLabel", &L::roomlessFailLabel);
}

namespace {

// Remap works on a local copy of the reference, so each entry has to be written back with Set.
void RemapTable(LabelsHandler::LabelTable& table, engine::scene::Remapper& remapper) {
    for (auto key : table.Keys()) {
        engine::Ref<engine::scene::Transform> label = table.GetOr(key, {});
        remapper.Remap(label);
        table.Set(key, label);
    }
}

}  // namespace

void LabelsHandler::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    RemapTable(successLabels, remapper);
    RemapTable(failedLabels, remapper);
}

// With no Petrol entry but a None entry, asking for Petrol returns the None label and logs
// nothing.
engine::scene::Transform* LabelsHandler::FromTable(const LabelTable& table, LiquidType key, bool isWin) {
    engine::Ref<engine::scene::Transform> label;
    if (table.TryGetValue(key, label) || table.TryGetValue(LiquidType::None, label)) return label.Get();
    engine::Log::Error(std::string("LabelsHandler: no ") + (isWin ? "success" : "fail") + " label for liquid " +
                       std::string(Vexo::Services::EnumName(key)) + " and no None entry; no label is shown.");
    return nullptr;
}

// The first matching rule wins, so roomless is tested before the level kind. A gas level looks up
// Petrol whatever liquid the segment ends with. A won BBQ level and a failed Thief level match no
// fixed rule and go by liquid. A null segment counts as Water on a level of kind None.
void LabelsHandler::TurnOnLabel(bool isWin, const LevelSegmentBase* segment) {
    if (auto* previous = lastLabel.Get()) previous->GetSceneObject().SetActive(false);
    lastLabel.Reset();
    const auto* pipeSegment = dynamic_cast<const LevelSegment*>(segment);
    const LiquidType key = pipeSegment ? pipeSegment->FinalLiquid() : LiquidType::Water;
    const Sprocklet::Game::Level* level = segment ? segment->GetLevel() : nullptr;
    const LevelContentType kind = level ? level->Reference().levelSpecialType : LevelContentType::None;

    // Kept apart from the pointer because a rule can match while its reference is empty; then no
    // label is shown and the liquid tables are not tried.
    engine::scene::Transform* fixed = nullptr;
    bool isFixed = true;
    if (segment && segment->IsRoomless())
        fixed = (isWin ? roomlessSuccessLabel : roomlessFailLabel).Get();
    else if (kind == LevelContentType::Gas)
        fixed = FromTable(isWin ? successLabels : failedLabels, LiquidType::Petrol, isWin);
    else if (kind == LevelContentType::BBQ && !isWin)
        fixed = bbqFailLabel.Get();
    else if (isWin &&
             (kind == LevelContentType::Thief || kind == LevelContentType::Pig || kind == LevelContentType::Lab))
        fixed = roomlessSuccessLabel.Get();
    else if (!isWin && (kind == LevelContentType::Pig || kind == LevelContentType::Lab))
        fixed = roomlessFailLabel.Get();
    else
        isFixed = false;

    if (isFixed) {
        lastLabel = engine::Ref<engine::scene::Transform>(fixed);
        if (fixed) fixed->GetSceneObject().SetActive(true);
        return;
    }
    lastLabel = engine::Ref<engine::scene::Transform>(FromTable(isWin ? successLabels : failedLabels, key, isWin));
}

void LabelsHandler::ShowLabel(bool isWin, const LevelSegmentBase* segment) {
    TurnOnLabel(isWin, segment);
    engine::scene::Transform* label = lastLabel.Get();
    if (!label) return;
    label->GetSceneObject().SetActive(true);
    // The parent is activated before its sequence is started, as TurnOffLastLabel may have left it
    // inactive.
    engine::scene::Transform* parent = label->Parent();
    if (!parent) return;
    parent->GetSceneObject().SetActive(true);
    if (auto* sequence = parent->GetSceneObject().GetComponent<Modules::UiKit::DynamicElementsSequence>())
        sequence->PlayShowTransition();
}

// lastLabel is kept, so LastLabel still returns the label after it is hidden.
void LabelsHandler::TurnOffLastLabel() {
    engine::scene::Transform* label = lastLabel.Get();
    if (!label) return;
    label->GetSceneObject().SetActive(false);
    if (engine::scene::Transform* parent = label->Parent()) parent->GetSceneObject().SetActive(false);
}
