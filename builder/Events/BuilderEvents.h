#pragma once
// The room builder's message hub: the service, its show sequences, the world objects, the cameras and
// the builder screens talk through these events instead of calling each other. One instance, owned by the
// builder service. Listeners run in the order added, duplicates twice; a raise works on the listeners of
// the moment it began (one that removes itself still runs, one added during it does not). Main thread only.
#include <string>
#include <utility>

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class BuilderEvents {
public:
    using Transform = engine::scene::Transform;

    // A camera pose, and the transform it was last applied to.
    struct CameraAnchorInfo {
        engine::Vector3 position;
        engine::Quaternion rotation = engine::Quaternion::Identity();
        engine::Ref<Transform> targetTransform;

        // The transform's world position and rotation; no target recorded.
        static CameraAnchorInfo CreateWithTransform(const Transform& transform);
        // Sets the transform's world pose from this info and records it as the target.
        void ApplyToTransform(Transform& transform);
    };

    // A requested camera move to a pose.
    class CameraMoveStartInfo {
    public:
        explicit CameraMoveStartInfo(CameraAnchorInfo target) : target_(std::move(target)) {}
        static CameraMoveStartInfo CreateWithTransform(const Transform& transform) {
            return CameraMoveStartInfo(CameraAnchorInfo::CreateWithTransform(transform));
        }
        const CameraAnchorInfo& Target() const { return target_; }

    private:
        CameraAnchorInfo target_;
    };

    // An item or decor unlock.
    struct ItemUnlockInfo {
        std::string itemId;
        std::string variantId;
        std::string reason;
        int price = 0;
    };

    // The variant the player is looking at.
    struct ItemVariantPreviewInfo {
        std::string itemId;
        std::string variantId;
    };

    // A rewarded video that paid for an unlock.
    struct ItemUnlockForRewardedVideoInfo {
        std::string adPlacement;
        std::string rewardName;
    };

    engine::Event<> BuilderShowed;
    engine::Event<const CameraMoveStartInfo&> CameraMoveStarted;
    engine::Event<> CameraMoveFinished;
    engine::Event<const CameraAnchorInfo&> CameraMovedImmediately;
    engine::Event<bool> CameraFreeLookSetActive;
    engine::Event<> ContinueButtonRequested;
    engine::Event<> CloseButtonRequested;
    engine::Event<const std::string&> ItemUnlockPanelRequested;
    engine::Event<const std::string&> LocationVisualUnlockStarted;
    engine::Event<const std::string&> LocationVisualUnlockFinished;
    engine::Event<const std::string&> ItemPreviewStarted;
    engine::Event<const ItemVariantPreviewInfo&> ItemVariantPreviewed;
    engine::Event<const ItemUnlockInfo&> ItemUnlocked;
    engine::Event<const ItemUnlockInfo&> DecorUnlocked;
    engine::Event<const ItemUnlockForRewardedVideoInfo&> ItemUnlockedForRewardedVideo;
    engine::Event<> ContinueClicked;
    engine::Event<> CloseClicked;
    engine::Event<> TouchBegan;
    engine::Event<> TouchEnded;
    engine::Event<> HidePreparing;
    engine::Event<> NewUnlockShowFinished;
    engine::Event<> OnExit;
    engine::Event<> CameraZoomedIn;
    engine::Event<> CameraZoomedOut;
    engine::Event<> TrophyAppeared;
    // The transform is valid for the raise only; keep a Ref to it beyond that.
    engine::Event<Transform*> FreeLookTutorialRequested;

    void ShowBuilder() { BuilderShowed.Raise(); }
    void StartCameraMove(const CameraMoveStartInfo& info) { CameraMoveStarted.Raise(info); }
    void FinishCameraMove() { CameraMoveFinished.Raise(); }
    void ImmediateCameraMove(const CameraAnchorInfo& info) { CameraMovedImmediately.Raise(info); }
    void SetCameraFreeLookActive(bool isActive) { CameraFreeLookSetActive.Raise(isActive); }
    void RequestContinueButton() { ContinueButtonRequested.Raise(); }
    void RequestCloseButton() { CloseButtonRequested.Raise(); }
    void RequestItemUnlockPanel(const std::string& itemId) { ItemUnlockPanelRequested.Raise(itemId); }
    void StartUnlockLocationVisual(const std::string& locationId) { LocationVisualUnlockStarted.Raise(locationId); }
    void FinishUnlockLocationVisual(const std::string& locationId) { LocationVisualUnlockFinished.Raise(locationId); }
    void StartItemPreview(const std::string& itemId) { ItemPreviewStarted.Raise(itemId); }
    void PreviewItemVariant(const ItemVariantPreviewInfo& info) { ItemVariantPreviewed.Raise(info); }
    void UnlockItem(const ItemUnlockInfo& info) { ItemUnlocked.Raise(info); }
    void UnlockDecor(const ItemUnlockInfo& info) { DecorUnlocked.Raise(info); }
    void UnlockItemForRewardedVideo(const ItemUnlockForRewardedVideoInfo& info) {
        ItemUnlockedForRewardedVideo.Raise(info);
    }
    void ClickContinue() { ContinueClicked.Raise(); }
    void ClickClose() { CloseClicked.Raise(); }
    void BeginTouch() { TouchBegan.Raise(); }
    void EndTouch() { TouchEnded.Raise(); }
    void PrepareHide() { HidePreparing.Raise(); }
    void FinishNewUnlockShow() { NewUnlockShowFinished.Raise(); }
    void Exit() { OnExit.Raise(); }
    void ZoomCameraIn() { CameraZoomedIn.Raise(); }
    void ZoomCameraOut() { CameraZoomedOut.Raise(); }
    void AppearTrophy() { TrophyAppeared.Raise(); }
    void RequestFreeLookTutorial(Transform* target) { FreeLookTutorialRequested.Raise(target); }
};

}  // namespace Modules::UiKit::Builder
