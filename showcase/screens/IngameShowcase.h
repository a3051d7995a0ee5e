#pragma once
// A developer scene for the in-game screen: plays a level of the given segment templates with the
// HUD "Ingame", added to and shown on the UI root that the kit's showcase on the same object stands up.
// On the showcase's clock (from the HUD's show) a coin flies to the counter, the first segment is won
// and the second lost; the runner's script taps continue and restart.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "level/Segments/LevelSegmentBase.h"
#include "services/Data/Levels/LevelTypes.h"

namespace Vexo::Gui::Dev {

class IngameShowcaseLevelService;

class IngameShowcase : public engine::content::SerializedComponent<IngameShowcase> {
public:
    std::vector<std::string> segments;
    LevelContentType levelKind = LevelContentType::Bathroom;
    float coinAt = 0.6f;
    float winAt = 1.2f;
    float failAt = 5.0f;
    Sprocklet::Pipes::LiquidType failLiquid = Sprocklet::Pipes::LiquidType::Acid;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void CompleteSegment(bool isWin, Sprocklet::Pipes::LiquidType liquid);

    std::shared_ptr<IngameShowcaseLevelService> service;
    engine::Ref<engine::scene::Component> level;
    double started = 0.0;
    bool screenShown = false;
    bool coinSent = false;
    bool coinLanded = false;
    bool won = false;
    bool failed = false;
};

ENGINE_DECLARE_TYPE(IngameShowcase);

}  // namespace Vexo::Gui::Dev
