#pragma once
// SkeletonAnimation: a small 2D skeletal runtime over clips. The bones are the named transforms below
// the component's object; an animation is a clip (found by its name) that poses them. Animations play
// on numbered tracks, lowest first, each as a track entry whose time scale and track time can be set
// and which reports the clip's events (by name) and its completion. Slots show one named attachment
// (an object below the skeleton) or none.
//   auto entry = skeleton.SetAnimation(1, "fill", false);
//   entry->SetTimeScale(0.f);   // stands still; only SetTrackTime moves it
//   entry->OnEvent.Add(owner, [](SkeletonTrackEntry&, const AnimationEvent& e) { ... });
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::anim {

class SkeletonAnimation;

class SkeletonTrackEntry {
public:
    SkeletonTrackEntry(int trackIndex, std::shared_ptr<AnimationClip> clip, std::string name, bool loop)
        : trackIndex_(trackIndex), clip_(std::move(clip)), name_(std::move(name)), loop_(loop) {}

    // Each event the playback passes, by the clip event's functionName.
    Event<SkeletonTrackEntry&, const AnimationEvent&> OnEvent;
    // The end of the clip: once without looping, at every loop's end with it.
    Event<SkeletonTrackEntry&> OnComplete;

    int TrackIndex() const { return trackIndex_; }
    const std::string& AnimationName() const { return name_; }
    // Null when the skeleton has no animation of that name: the entry then poses nothing.
    const std::shared_ptr<AnimationClip>& Animation() const { return clip_; }
    bool Loop() const { return loop_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Seconds since the entry started, unwrapped.
    float TrackTime() const { return trackTime_; }
    // Jumps without passing events or completions; the pose follows at the next update.
    void SetTrackTime(float seconds);
    float AnimationEnd() const { return clip_ ? clip_->Length() : 0.f; }

private:
    friend class SkeletonAnimation;
    // Advances by `delta` seconds of track time and poses `root`; events and completions are raised.
    void Apply(scene::SceneObject& root, float delta);

    int trackIndex_;
    std::shared_ptr<AnimationClip> clip_;
    std::string name_;
    bool loop_;
    float timeScale_ = 1.f;
    float trackTime_ = 0.f;
    bool started_ = false;
    bool completed_ = false;
};

// A slot and the attachments it can show: objects below the skeleton, at most one active.
struct SkeletonAttachment {
    std::string name;
    Ref<scene::SceneObject> object;
};
struct SkeletonSlot {
    std::string name;
    std::vector<SkeletonAttachment> attachments;
    // Shown when the skeleton wakes; empty shows none.
    std::string attachment;
};

class SkeletonAnimation : public scene::Cloneable<SkeletonAnimation> {
public:
    using TrackEntryPtr = std::shared_ptr<SkeletonTrackEntry>;

    // The skeleton data's animations, found by their clip names.
    const std::vector<std::shared_ptr<AnimationClip>>& Animations() const { return animations_; }
    void SetAnimations(std::vector<std::shared_ptr<AnimationClip>> clips) { animations_ = std::move(clips); }
    std::shared_ptr<AnimationClip> FindAnimation(std::string_view name) const;
    // Scales every track's time.
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Replaces the track's entry (the old one ends without completing) and answers the new one; an
    // unknown name gives an entry that poses nothing, with a warning.
    TrackEntryPtr SetAnimation(int trackIndex, const std::string& animationName, bool loop);
    // The track's entry, or null.
    TrackEntryPtr GetCurrent(int trackIndex) const;
    void ClearTrack(int trackIndex);
    void ClearTracks();
    // Advances every track by `delta` scaled seconds and poses the bones (0 poses without moving).
    void UpdateTracks(float delta);

    // The first transform of that name below the skeleton (inactive ones too), or null.
    scene::Transform* FindBone(std::string_view boneName) const;
    std::vector<SkeletonSlot>& Slots() { return slots_; }
    SkeletonSlot* FindSlot(std::string_view slotName);
    // Shows the named attachment in the slot and hides the others; empty shows none. False for an
    // unknown slot or attachment (the slot then shows none).
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);

    void OnWake() override;
    void OnUpdate() override;
    void RemapReferences(scene::Remapper& remapper) override;

private:
    ENGINE_TYPE_FRIEND(SkeletonAnimation);

    std::vector<std::shared_ptr<AnimationClip>> animations_;
    std::vector<SkeletonSlot> slots_;
    float timeScale_ = 1.f;
    std::map<int, TrackEntryPtr> tracks_;
};

// Keeps its object at a bone's world position, after the skeleton has posed it.
class BoneFollower : public scene::Cloneable<BoneFollower> {
public:
    SkeletonAnimation* Skeleton() const { return skeleton_.Get(); }
    void SetSkeleton(SkeletonAnimation* skeleton) { skeleton_ = Ref<SkeletonAnimation>(skeleton); }
    const std::string& BoneName() const { return boneName_; }
    // False (and following nothing) when the skeleton has no such bone.
    bool SetBone(const std::string& boneName);
    // Moves to the bone now.
    void Follow();

    void OnLateUpdate() override { Follow(); }
    void RemapReferences(scene::Remapper& remapper) override;

private:
    ENGINE_TYPE_FRIEND(BoneFollower);

    Ref<SkeletonAnimation> skeleton_;
    std::string boneName_;
    Ref<scene::Transform> bone_;
};

ENGINE_DECLARE_TYPE(SkeletonAttachment);
ENGINE_DECLARE_TYPE(SkeletonSlot);
ENGINE_DECLARE_TYPE(SkeletonAnimation);
ENGINE_DECLARE_TYPE(BoneFollower);

}  // namespace engine::anim
