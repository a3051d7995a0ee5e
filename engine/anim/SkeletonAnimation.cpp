/*
 * Plays clips on a hierarchy of named transforms. Each frame OnUpdate passes the frame time to
 * UpdateTracks, which scales it and lets each track's entry pose the object, then raise events and
 * completions. Handlers run in the middle of that pass and may change the tracks, so it walks a
 * copy and rechecks each entry first. Slots are separate from playback: SetAttachment switches
 * objects on and off. BoneFollower copies a bone's position in the late update.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <cmath>

#include "engine/anim/ClipSampler.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::anim {

ENGINE_REGISTER_TYPE(SkeletonAttachment) {
    r.Name("engine.anim.SkeletonAttachment")
        .Field("name", &SkeletonAttachment::name)
        .Field("object", &SkeletonAttachment::object);
}
ENGINE_REGISTER_TYPE(SkeletonSlot) {
    r.Name("engine.anim.SkeletonSlot")
        .Field("name", &SkeletonSlot::name)
        .Field("attachments", &SkeletonSlot::attachments)
        .Field("attachment", &SkeletonSlot::attachment);
}
ENGINE_REGISTER_TYPE(SkeletonAnimation) {
    r.Name("engine.anim.SkeletonAnimation").Base<scene::Component>();
    r.Field("animations", &SkeletonAnimation::animations_)
        .Field("slots", &SkeletonAnimation::slots_)
        .Field("timeScale", &SkeletonAnimation::timeScale_);
}
ENGINE_REGISTER_TYPE(BoneFollower) {
    r.Name("engine.anim.BoneFollower").Base<scene::Component>();
    r.Field("skeleton", &BoneFollower::skeleton_).Field("boneName", &BoneFollower::boneName_);
}

// --- track entries

void SkeletonTrackEntry::SetTrackTime(float seconds) {
    trackTime_ = seconds;
    // A jump is not playback: a later end is reported again only once it is passed from here.
    const float end = AnimationEnd();
    // For a 2 s clip without looping, jumping to 2 marks the end as already reported; jumping back
    // to 1 clears the mark, so playing past 2 raises OnComplete again.
    completed_ = !loop_ && end > 0.f && trackTime_ >= end;
}

void SkeletonTrackEntry::Apply(scene::SceneObject& root, float delta) {
    if (!clip_) return;
    const AnimationWrapMode wrap = loop_ ? AnimationWrapMode::Loop : AnimationWrapMode::ClampForever;
    const float previous = trackTime_;
    trackTime_ += delta;
    // Posing comes before the events, so handlers find the objects at the new track time.
    ClipSampler::Sample(root, *clip_, trackTime_, wrap);
    const bool first = !started_;
    started_ = true;
    // Handlers may replace this entry: keep it alive for the rest of the step.
    auto events = ClipSampler::EventsBetween(*clip_, previous, trackTime_, first, wrap);
    for (const AnimationEvent* e : events) OnEvent.Raise(*this, *e);
    const float end = AnimationEnd();
    // A step of zero or less, as with a time scale of 0, has posed the object but completes
    // nothing. An end of 0 must not reach the divisions below.
    if (end <= 0.f || trackTime_ <= previous) return;
    if (loop_) {
        // Counts the loop ends crossed, so a long step reports each one: with an end of 2, going
        // from 1.5 to 6.5 gives 3 - 0 = 3 completions.
        const int passed =
            static_cast<int>(std::floor(trackTime_ / end)) - static_cast<int>(std::floor(previous / end));
        for (int i = 0; i < passed; ++i) OnComplete.Raise(*this);
    } else if (!completed_ && trackTime_ >= end) {
        completed_ = true;
        OnComplete.Raise(*this);
    }
}

// --- skeleton

std::shared_ptr<AnimationClip> SkeletonAnimation::FindAnimation(std::string_view name) const {
    for (const auto& clip : animations_)
        if (clip && clip->name == name) return clip;
    return nullptr;
}

SkeletonAnimation::TrackEntryPtr SkeletonAnimation::SetAnimation(int trackIndex, const std::string& animationName,
                                                                 bool loop) {
    auto clip = FindAnimation(animationName);
    if (!clip)
        Log::Warning("SkeletonAnimation: no animation '" + animationName + "' on '" + GetSceneObject().Name() + "'.");
    // Made even without a clip, so callers need no null check. Apply returns at once for such an
    // entry, and its track time stands still.
    auto entry = std::make_shared<SkeletonTrackEntry>(trackIndex, std::move(clip), animationName, loop);
    tracks_[trackIndex] = entry;
    return entry;
}

SkeletonAnimation::TrackEntryPtr SkeletonAnimation::GetCurrent(int trackIndex) const {
    const auto found = tracks_.find(trackIndex);
    return found == tracks_.end() ? nullptr : found->second;
}

void SkeletonAnimation::ClearTrack(int trackIndex) {
    tracks_.erase(trackIndex);
}

void SkeletonAnimation::ClearTracks() {
    tracks_.clear();
}

void SkeletonAnimation::UpdateTracks(float delta) {
    // A copy: handlers may set or clear tracks while they run.
    std::vector<TrackEntryPtr> entries;
    for (const auto& [index, entry] : tracks_) entries.push_back(entry);
    for (const auto& entry : entries) {
        // Compares pointers, so an entry that an earlier handler replaced or cleared is skipped.
        // One that a handler adds first runs in the next call.
        if (GetCurrent(entry->TrackIndex()) != entry) continue;
        entry->Apply(GetSceneObject(), delta * timeScale_ * entry->TimeScale());
    }
}

void SkeletonAnimation::OnUpdate() {
    UpdateTracks(Time::DeltaTime());
}

void SkeletonAnimation::OnWake() {
    for (auto& slot : slots_) SetAttachment(slot.name, slot.attachment);
}

scene::Transform* SkeletonAnimation::FindBone(std::string_view boneName) const {
    scene::Transform* found = nullptr;
    GetSceneObject().VisitPreOrder(true, [&](const scene::SceneObject& o) {
        // Returning true ends the visit, so among bones of the same name the first in pre-order
        // wins.
        if (o.Name() != boneName) return false;
        found = &const_cast<scene::SceneObject&>(o).GetTransform();
        return true;
    });
    return found;
}

SkeletonSlot* SkeletonAnimation::FindSlot(std::string_view slotName) {
    for (auto& slot : slots_)
        if (slot.name == slotName) return &slot;
    return nullptr;
}

bool SkeletonAnimation::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    SkeletonSlot* slot = FindSlot(slotName);
    if (!slot) return false;
    bool shown = attachmentName.empty();
    for (const auto& attachment : slot->attachments) {
        const bool on = !attachmentName.empty() && attachment.name == attachmentName;
        shown = shown || on;
        if (auto* object = attachment.object.Get()) object->SetActive(on);
    }
    // With attachments "sword" and "axe", asking for "bow" hides both, stores an empty name and
    // returns false. The new string is built before the assignment, which matters because OnWake
    // passes a view of slot.attachment itself.
    slot->attachment = shown ? std::string(attachmentName) : std::string();
    return shown;
}

void SkeletonAnimation::RemapReferences(scene::Remapper& remapper) {
    Component::RemapReferences(remapper);
    for (auto& slot : slots_)
        for (auto& attachment : slot.attachments) remapper.Remap(attachment.object);
}

// --- follower

bool BoneFollower::SetBone(const std::string& boneName) {
    // Kept even when the bone is not found, so that Follow can search again later.
    boneName_ = boneName;
    auto* skeleton = skeleton_.Get();
    auto* bone = skeleton ? skeleton->FindBone(boneName) : nullptr;
    bone_ = Ref<scene::Transform>(bone);
    return bone != nullptr;
}

void BoneFollower::Follow() {
    // Searches the hierarchy only while no bone is held, for example when the name came from
    // content. Without a bone the object stays where it is.
    if (!bone_ && !boneName_.empty() && skeleton_) SetBone(boneName_);
    if (auto* bone = bone_.Get()) GetTransform().SetPosition(bone->Position());
}

void BoneFollower::RemapReferences(scene::Remapper& remapper) {
    Component::RemapReferences(remapper);
    remapper.Remap(skeleton_);
    // A cached lookup result rather than a registered field, but still a reference that has to be
    // remapped along with skeleton_.
    remapper.Remap(bone_);
}

}  // namespace engine::anim
