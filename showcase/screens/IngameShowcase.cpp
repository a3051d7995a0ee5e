/*
 * Plays a real level under the in-game HUD by a timed script. The first frame registers the level
 * service and the UI bridge, then creates the level, which reports its segment starts through that
 * service. Updates wait for the UI root, swap in the HUD and set the clock's zero, then run the
 * coin, win and fail steps, each behind a flag so that it happens once.
 */
#include "showcase/screens/IngameShowcase.h"

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Game/Level.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Gui/Ingame/InGameScreen.h"
#include "screens/Gui/Ingame/IngameScreenTemplate.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "showcase/screens/IngameShowcaseParts.h"
#include "ui/UiKit/Ids/UiScreenType.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace Vexo::Gui::Dev {

ENGINE_REGISTER_TYPE(IngameShowcase) {
    using S = IngameShowcase;
    r.Name("Vexo.Gui.Dev.IngameShowcase").Base<engine::scene::Component>().Constructor<>();
    r.Field("segments", &S::segments)
        .Field("levelKind", &S::levelKind)
        .Field("coinAt", &S::coinAt)
        .Field("winAt", &S::winAt)
        .Field("failAt", &S::failAt)
        .Field("failLiquid", &S::failLiquid);
}

namespace {

// Gives null when the root, its screen manager or an active in-game screen is missing, so callers
// test a single pointer.
Sprocklet::Gui::InGameScreen* Screen() {
    auto* root = Modules::UiKit::UiManager::Instance();
    auto* screens = root ? root->ScreenManager() : nullptr;
    return screens ? screens->GetActiveScreen<Sprocklet::Gui::InGameScreen>() : nullptr;
}

}  // namespace

void IngameShowcase::OnFirstFrame() {
    // The service and the UI bridge are registered before the level is created, so they can be
    // found while it initializes.
    service = std::make_shared<IngameShowcaseLevelService>(Sprocklet::Data::DataHub::Instance()->Levels());
    Modules::Trellon::Ioc::AddSingletonService<IngameShowcaseLevelService, Vexo::Services::ILevelService>(
        Vexo::Services::ServicesHub::Instance().Container(), service);
    Modules::General::Services::CreateServiceSingleton<Sprocklet::Game::ILevelUi, IngameShowcaseLevelUi>(
        std::make_shared<IngameShowcaseLevelUi>());

    Sprocklet::Data::ReferenceLevel reference("showcase", false);
    reference.levelSpecialType = levelKind;
    reference.segments = segments;
    auto& running = GetSceneObject().CreateChild("Level").AddComponent<Sprocklet::Game::Level>();
    // Held as a plain Component, so the other methods cast it back; a reference that has gone null
    // casts to null.
    level = engine::Ref<engine::scene::Component>(&running);
    // Has to precede Initialize(), whose callback may lead listeners to ask the service for the
    // active level.
    service->SetLevel(&running);
    // The level keeps the callback, and a weak pointer stops it from keeping the service alive
    // too.
    std::weak_ptr<IngameShowcaseLevelService> weak = service;
    engine::Ref<Sprocklet::Game::Level> ref(&running);
    running.Initialize(
        Sprocklet::Data::ReferenceLevelGroup("showcase", false), reference,
        [weak, ref] {
            if (auto s = weak.lock()) s->OnSegmentStart().Raise(ref);
        },
        0, false);
    engine::Log::Info("Ingame showcase: a level of " + std::to_string(segments.size()) + " segments.");
}

void IngameShowcase::OnDestroy() {
    if (auto* running = dynamic_cast<Sprocklet::Game::Level*>(level.Get())) running->Dispose();
}

// Ends whichever segment is active at the time. The loss therefore falls on the second segment
// only if the level has moved on since the win.
void IngameShowcase::CompleteSegment(bool isWin, Sprocklet::Pipes::LiquidType liquid) {
    auto* running = dynamic_cast<Sprocklet::Game::Level*>(level.Get());
    LevelSegmentBase* segment = running ? running->ActiveSegment() : nullptr;
    if (!segment) {
        engine::Log::Error("Ingame showcase: no segment is running.");
        return;
    }
    engine::Log::Info(std::string("Ingame showcase: segment ") + (isWin ? "won." : "lost."));
    segment->Complete(isWin, liquid);
}

void IngameShowcase::OnUpdate() {
    const double t = engine::Time::UnscaledElapsed() - started;
    // The kit's showcase stands the root up on its first frame; the HUD goes in on the next one.
    if (!screenShown) {
        auto* root = Modules::UiKit::UiManager::Instance();
        auto* screens = root ? root->ScreenManager() : nullptr;
        if (!screens) return;
        CustomFade::Attach(root->GetTransform());
        // Set before the template is added, so a failure is not tried again on every update.
        screenShown = true;
        if (!Sprocklet::Gui::IngameScreenTemplate::Add(*screens)) return;
        // In place of the kit's menu, which its showcase shows first.
        if (!screens->HideCurrentAndShow<Sprocklet::Gui::InGameScreen>(
                Modules::UiKit::UiScreenType::ScreenDefinition(Modules::UiKit::UiScreenType::Ingame), "close",
                "startGame"))
            engine::Log::Error("Ingame showcase: the in-game screen could not be shown.");
        // The script's zero: with `winAt` at 1.2 the win comes 1.2 s after this point, however
        // long loading took.
        started = engine::Time::UnscaledElapsed();
        return;
    }
    Sprocklet::Gui::InGameScreen* screen = Screen();
    // A missing screen or counter puts the step off to a later update instead of skipping it.
    if (!coinSent && t >= coinAt && screen && screen->CoinsCounter()) {
        screen->CoinsCounter()->Show();
        coinSent = true;
    }
    // With `coinAt` at 0.6 the coin lands from 1.0 s on, ahead of the default win at 1.2 s.
    // Testing `coinSent` keeps Earn() from running before Show().
    if (coinSent && !coinLanded && t >= coinAt + 0.4 && screen && screen->CoinsCounter()) {
        screen->CoinsCounter()->Earn();
        coinLanded = true;
    }
    if (!won && t >= winAt) {
        // Set first, so the win is tried once even if no segment is running; the loss below works
        // alike.
        won = true;
        CompleteSegment(true, Sprocklet::Pipes::LiquidType::Water);
    }
    if (!failed && t >= failAt) {
        failed = true;
        CompleteSegment(false, failLiquid);
    }
}

}  // namespace Vexo::Gui::Dev
