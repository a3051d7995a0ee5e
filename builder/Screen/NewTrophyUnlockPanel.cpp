/*
 * Clones the trophy panel from the active builder screen's template, writes its header once from
 * the trophy's level and turns a click on the button into the Continue event. Create activates and
 * initializes the clone but starts no animation, so the caller subscribes to Continue and then
 * calls Show. Both paths of Hide end in FinishHide, which means the object is already inactive
 * when the callback runs.
 */
#include "builder/Screen/NewTrophyUnlockPanel.h"

#include "builder/Data/BuilderData.h"
#include "builder/Screen/BuilderScreen.h"
#include "builder/Session/BuilderService.h"
#include "builder/Trophies/TrophiesService.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Modules::UiKit::Builder {

NewTrophyUnlockPanel* NewTrophyUnlockPanel::Create(const std::string& trophyType) {
    const auto ui = General::Services::GetService<IUiManager>();
    UiScreenManager* screens = ui ? ui->ScreenManager() : nullptr;
    auto* screen = screens ? screens->GetActiveScreen<BuilderScreen>() : nullptr;
    // No UI manager, screen manager or active BuilderScreen gives null without a log entry here;
    // TrophyUnlockPanelSequenceStep reports it and completes.
    if (!screen) return nullptr;
    const auto& blueprint = screen->NewTrophyUnlockPanelTemplate();
    auto* panelTemplate = blueprint ? blueprint->GetComponent<NewTrophyUnlockPanel>() : nullptr;
    if (!panelTemplate) {
        engine::Log::Error("NewTrophyUnlockPanel: the builder screen has no trophy panel template");
        return nullptr;
    }
    auto& panel = engine::scene::Instantiate(panelTemplate, &screen->GetTransform());
    panel.GetSceneObject().SetActive(true);
    panel.Initialize(trophyType);
    return &panel;
}

void NewTrophyUnlockPanel::OnWake() {
    screenAnimations = GetComponent<ScreenAnimations>();
}

void NewTrophyUnlockPanel::OnEnable() {
    if (auto* button = continueButton.Get())
        button->onClick.AddListener(GetOwner(), {this, &NewTrophyUnlockPanel::ContinueButton_OnClick});
}

void NewTrophyUnlockPanel::OnDisable() {
    if (auto* button = continueButton.Get())
        button->onClick.RemoveListener({this, &NewTrophyUnlockPanel::ContinueButton_OnClick});
}

void NewTrophyUnlockPanel::Initialize(const std::string& trophyType) {
    const auto service = BuilderService::Service();
    const int level = service ? service->TrophiesService()->GetLevelTrophy(trophyType) : 0;
    const auto data = BuilderData::Instance();
    const TrophyData* trophy = data ? data->GetTrophyData(trophyType) : nullptr;
    std::string header;
    // Level 1 alone names the trophy: with the title "GOLD", no prefix and the default postfix the
    // header is "GOLD TROPHY". Level 2, and also the 0 used without a builder service, shows
    // headerLabelUpgrade.
    if (level == 1)
        header = headerLabelPrefix.value_or("") + (trophy ? trophy->title : "") + headerLabelPostfix.value_or("");
    else
        header = headerLabelUpgrade.value_or("");
    if (auto* label = headerLabel.Get()) label->SetText(header);
}

void NewTrophyUnlockPanel::Show() {
    if (auto* animations = screenAnimations.Get()) animations->Show(nullptr);
}

void NewTrophyUnlockPanel::Hide(HideCallback callback) {
    ScreenAnimations* animations = screenAnimations.Get();
    if (animations && animations->screenAnimator) {
        animations->Hide([this, callback = std::move(callback)](ScreenAnimations&) { FinishHide(callback); });
        return;
    }
    // A panel authored without an animation hides at once.
    FinishHide(callback);
}

void NewTrophyUnlockPanel::FinishHide(const HideCallback& callback) {
    // Deactivation comes first because the callback may destroy the panel, as
    // TrophyUnlockPanelSequenceStep does; nothing here touches the panel afterwards.
    GetSceneObject().SetActive(false);
    if (callback) callback(*this);
}

ENGINE_REGISTER_TYPE(NewTrophyUnlockPanel) {
    r.Name("Modules.UiKit.Builder.NewTrophyUnlockPanel").Base<engine::scene::Component>();
    // These names bind the authored data to the fields. screenAnimations is not listed, since
    // OnWake looks it up.
    r.Field("headerLabelPrefix", &NewTrophyUnlockPanel::headerLabelPrefix)
        .Field("headerLabelPostfix", &NewTrophyUnlockPanel::headerLabelPostfix)
        .Field("headerLabelUpgrade", &NewTrophyUnlockPanel::headerLabelUpgrade)
        .Field("headerLabel", &NewTrophyUnlockPanel::headerLabel)
        .Field("continueButton", &NewTrophyUnlockPanel::continueButton);
    r.Method("Animator_OnItemShow_Internal", &NewTrophyUnlockPanel::Animator_OnItemShow_Internal);
}

}  // namespace Modules::UiKit::Builder
