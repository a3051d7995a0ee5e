/*
 * Shows a reward's amount and runs the panel from its template to its close. Create instantiates
 * the panel and fills in the amount but does not start the entrance; Show does that by setting a
 * trigger on the animator. The entrance then calls OnItemShow for confetti and sound, and a click
 * on the button goes to GetClicked, which hides, notifies and destroys.
 */
#include "screens/Gui/Legacy/RewardTicketsPanel.h"

#include <string>

#include "screens/Gui/Legacy/LegacyPanels.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Gui {

ENGINE_REGISTER_TYPE(RewardTicketsPanel) {
    using P = RewardTicketsPanel;
    r.Name("Sprocklet.Gui.RewardTicketsPanel").Base<engine::scene::Component>();
    r.Field("rewardAmountText", &P::rewardAmountText)
        .Field("buttonGet", &P::buttonGet)
        .Field("particles", &P::particles)
        .Field("panelAnimator", &P::panelAnimator);
    r.Method("OnItemShow", &P::OnItemShow);
}

RewardTicketsPanel* RewardTicketsPanel::Create(
    const std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>& chestItem) {
    auto* panel = LegacyPanels::InstantiateUnderLateGui<RewardTicketsPanel>(BlueprintPath);
    if (panel) panel->Initialize(chestItem);
    return panel;
}

void RewardTicketsPanel::Initialize(const std::shared_ptr<Sprocklet::Data::Shop::RewardItem::IRewardItem>& chestItem) {
    if (!chestItem) {
        engine::Log::Error("Ticket panel '" + Name() + "' was given no reward; it shows 0.");
    }
    if (auto* label = rewardAmountText.Get()) label->SetText(std::to_string(chestItem ? chestItem->RewardAmount() : 0));
}

// Paired with OnDisable, so that a panel enabled again has one listener, not two.
void RewardTicketsPanel::OnEnable() {
    if (auto* b = buttonGet.Get())
        b->onClick.AddListener(GetOwner(), engine::Delegate<void()>(this, &RewardTicketsPanel::GetClicked));
}

void RewardTicketsPanel::OnDisable() {
    if (auto* b = buttonGet.Get())
        b->onClick.RemoveListener(engine::Delegate<void()>(this, &RewardTicketsPanel::GetClicked));
}

void RewardTicketsPanel::SetTrigger(const char* trigger) {
    if (auto* animator = panelAnimator.Get()) animator->SetTrigger(trigger);
}

void RewardTicketsPanel::Show() {
    SetTrigger(ShowTrigger);
}

void RewardTicketsPanel::Hide() {
    SetTrigger(HideTrigger);
    // Entries left empty in the authored list are skipped.
    for (const auto& p : particles)
        if (auto* system = p.Get()) system->Stop();
}

void RewardTicketsPanel::OnItemShow() {
    for (const auto& p : particles)
        if (auto* system = p.Get()) system->Play();
    // The service is looked up at each call; without it the confetti still plays, only silently.
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>())
        sounds->Play("confetti_drop", nullptr);
}

void RewardTicketsPanel::GetClicked() {
    Hide();
    // Raised before Destroy, so listeners run while the panel still exists.
    PrepareClose.Raise();
    engine::scene::Destroy(&GetSceneObject());
}

}  // namespace Sprocklet::Gui
