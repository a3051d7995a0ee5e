#pragma once
// A HUD counter panel that collected items fly to. It slides in when an item starts flying, counts the
// item on landing and slides out once nothing is in flight. It shows an uncommitted value: kept when the
// segment is completed or skipped, thrown back to the last kept value on a fail, exit or reload.
#include "engine/content/SerializedComponent.h"
#include "level/Contracts/IInGameScreen.h"
#include "services/Events/EventTypes.h"

class InGameFakeCounter : public engine::content::SerializedComponent<InGameFakeCounter>,
                          public Sprocklet::Game::IHudCounter {
public:
    engine::Vector3 FlyTarget() override;
    void Show() override;
    void Earn() override;
    void Hide() override;
    void Increase(int value);
    // Stops the slide and hides the panel at once; nothing is in flight any more.
    void Disable();
    void SetBaseValue(int value);
    void RollbackToSaved();
    virtual void ShowIncreaseAnimation(int increment);
    virtual void UpdateGraphics();

    int FakeValue() const { return fakeValue; }
    int SavedFakeValue() const { return savedFakeValue; }
    int ItemsFlying() const { return itemsFlying; }

    float hideOffset = 150.f;
    float showTime = 0.55f;

protected:
    void OnWake() override;
    void OnSubLevelFinished(Modules::Analytics::LevelResult result);
    // The panel's tweens (slide, count-up) target its transform.
    void KillPanelTweens();

    int itemsFlying = 0;
    int fakeValue = 0;
    float originalLocalX = 0.f;
    int savedFakeValue = 0;

private:
    void MoveToX(float x);
};

ENGINE_DECLARE_TYPE(InGameFakeCounter);
