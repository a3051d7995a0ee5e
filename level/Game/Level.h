#pragma once
// The running level: plays its segments one after another (the "BeforeSegment" interstitial, the
// segment template, at most one announcer, a pre-zoom or the tutorials), waits a fixed delay when a
// segment completes, hands the outcome to the in-game screen, and on the player's answer moves on
// or finishes the level through the level service.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math/Matrix4x4.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/Themes/IThemedViews.h"

class LevelSegmentBase;

namespace Sprocklet::Data {
class IActiveLevelInfo;
}

namespace Sprocklet::Game {

class IInGameScreen;
class IAnnouncerPopup;

class Level : public engine::scene::Component, public Vexo::Services::IThemedLevel {
public:
    static constexpr const char* DelayCompleteTweenId = "level_segment_complete";

    Level();
    ~Level() override;

    void Initialize(const Sprocklet::Data::ReferenceLevelGroup& group, const Sprocklet::Data::ReferenceLevel& level,
                    std::function<void()> onSegmentStart, int segmentIndex, bool isReplaySegment);

    const Sprocklet::Data::ReferenceLevel& Reference() const { return reference; }
    const Sprocklet::Data::ReferenceLevelGroup& ReferenceGroup() const { return referenceGroup; }
    int CurrentSegmentIndex() const { return currentSegmentIndex; }
    LevelSegmentBase* ActiveSegment() const { return activeLevelSegment.Get(); }
    bool IsSuccessCurrentSegment() const;
    SpecialMechanicsType SpecialMechanicType() const { return reference.specialMechanicsType; }
    int SegmentCount() const { return static_cast<int>(reference.segments.size()); }
    bool ShouldUpdateScreenEachSegment() const { return reference.levelSpecialType == LevelContentType::Dungeon; }
    // Set when a pre-zoom starts, cleared when the next segment is created: the view the liquid
    // sources judge their visibility by while the camera moves.
    const std::optional<engine::Matrix4x4>& MvpSegmentMatrix() const { return mvpSegmentMatrix; }
    float LevelLength() const { return levelLength; }
    void SetLevelLength(float value) { levelLength = value; }
    // True from the start of a completion delay until the next segment is created.
    bool IsDisabledResetSegment() const { return isDisabledResetSegment; }

    // The in-game screen, cached while it lives (null without a UI or when another screen is up).
    IInGameScreen* ActiveGameScreen();
    // The announcer popup, cached while it lives.
    IAnnouncerPopup* Popup();

    // The level's own theme when it has one, else the player's current theme.
    Vexo::Services::ThemeType GetCurrentLevelThemeType() const;
    Vexo::Services::ThemeType CurrentThemeType() const override { return GetCurrentLevelThemeType(); }
    // Carts on a Dungeon level, segments otherwise.
    int GetCurrentStageIndex() const;
    int GetStagesCount() const;

    void CreateLevelSegment();
    void CompleteLevelWithDelay();
    // The in-game screen's answer: a cleared segment moves on, any other finishes the level as lost.
    void FinishActiveSegment(bool isClearSegment);
    void Finish();
    void GoToNextSegment();
    void MoveToNextSegment();
    void SendSegmentChange();
    void Dispose();

    void OnUpdate() override;

private:
    void OnSegmentCreated(const std::string& path);
    void ShowAnnouncer();
    void StartSegmentView(LevelSegmentBase& segment, bool hasLiquidCamera);
    void DestroyActiveSegment();
    // Runs the segment's tutorials once the in-game screen is up (their captions sit beside it).
    void UpdateTutorialsOnScreen(LevelSegmentBase& segment);

    Sprocklet::Data::ReferenceLevelGroup referenceGroup;
    Sprocklet::Data::ReferenceLevel reference;
    engine::scene::Ref<LevelSegmentBase> activeLevelSegment;
    engine::tween::Tween completeLevelTween;
    int currentSegmentIndex = 0;
    engine::scene::Ref<IInGameScreen> gameScreen;
    // A segment whose tutorials wait for the in-game screen, or null.
    engine::scene::Ref<LevelSegmentBase> tutorialsWaitingForScreen;
    bool isDisabledResetSegment = false;
    bool wasPopupShown = false;
    std::optional<engine::Matrix4x4> mvpSegmentMatrix;
    std::function<void()> onSegmentChange;
    float levelLength = 0.f;
    engine::scene::Ref<IAnnouncerPopup> popup;
    std::shared_ptr<Sprocklet::Data::IActiveLevelInfo> activeInfo;
};

ENGINE_DECLARE_TYPE(Level);

}  // namespace Sprocklet::Game
