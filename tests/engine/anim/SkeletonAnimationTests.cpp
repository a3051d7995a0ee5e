// The small skeletal runtime: tracks posing named bones, events and completions at their times, a
// standing track moved only by its set track time, attachments shown per slot, and a bone follower.
#include <gtest/gtest.h>

#include "AnimTestTypes.h"
#include "engine/anim/SkeletonAnimation.h"

namespace animtest {
namespace {

using engine::anim::BoneFollower;
using engine::anim::SkeletonAnimation;
using engine::anim::SkeletonTrackEntry;
using Strings = std::vector<std::string>;

// A skeleton with one bone and two clips, plus a list of what its tracks report. The members are
// built in order: the world must come first because the objects are created in it, and it is then
// also destroyed last.
struct Meter {
    AnimWorld w;
    SceneObject& root = SceneObject::Create("Meter");
    SceneObject& bone = root.CreateChild("lamp_bone");
    SkeletonAnimation& skeleton = root.AddComponent<SkeletonAnimation>();
    Strings heard;

    Meter() {
        // "hit": 1 s, moves the bone along x from 0 to 10 and raises "fill" at 0.4 s.
        auto hit = MakeClip("hit", 1.f);
        hit->SetCurve("lamp_bone", "position.x", Line(0, 0, 1, 10));
        hit->AddEvent(Event(0.4f, "fill"));
        auto fill = MakeClip("fill", 3.f);
        fill->SetCurve("lamp_bone", "position.y", Line(0, 0, 3, 3));
        skeleton.SetAnimations({hit, fill});
    }
    // The handlers keep a pointer to this object, so it has to outlive the callbacks. Each report
    // reads name, event and track time. The time is cut to four characters, not rounded: 0.500000
    // becomes "0.50".
    void Listen(const std::shared_ptr<SkeletonTrackEntry>& entry) {
        entry->OnEvent.Add(engine::Owner::Global(),
                           [this](SkeletonTrackEntry& e, const engine::anim::AnimationEvent& ev) {
                               heard.push_back(e.AnimationName() + ":" + ev.functionName + "@" +
                                               std::to_string(e.TrackTime()).substr(0, 4));
                           });
        entry->OnComplete.Add(engine::Owner::Global(), [this](SkeletonTrackEntry& e) {
            heard.push_back(e.AnimationName() + ":complete@" + std::to_string(e.TrackTime()).substr(0, 4));
        });
    }
};

TEST(SkeletonAnimation, EventsAndCompletionComeAtTheirTimesOnEachTrack) {
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        Meter m;
        auto entry = m.skeleton.SetAnimation(0, "hit", loop);
        m.Listen(entry);
        // The frames end at 0.1, 0.3 and 0.5 s. The event at 0.4 s is therefore heard in the third
        // one, with the track time of that frame.
        m.w.world.Step(1, 0.1f);
        m.w.world.Step(2, 0.2f);  // 0.5 s
        EXPECT_EQ(m.heard, Strings{"hit:fill@0.50"}) << "the event is reported in the frame that passes 0.4 s";
        EXPECT_NEAR(m.bone.GetTransform().LocalPosition().x, 5.f, 1e-4f);
        // These frames end at 0.75, 1.0, 1.25 and 1.5 s, so completion is heard at exactly 1.0.
        m.w.world.Step(4, 0.25f);  // 1.5 s
        const Strings once{"hit:fill@0.50", "hit:complete@1.00"};
        // The second pass reaches its event at 1.4 s, which the frame ending at 1.5 s reports.
        // Track time keeps counting across passes; only the pose wraps, to 0.5 s and x = 5.
        const Strings looped{"hit:fill@0.50", "hit:complete@1.00", "hit:fill@1.50"};
        EXPECT_EQ(m.heard, loop ? looped : once);
        EXPECT_NEAR(m.bone.GetTransform().LocalPosition().x, loop ? 5.f : 10.f, 1e-4f);
    }
}

TEST(SkeletonAnimation, AStandingTrackMovesOnlyByItsSetTrackTime) {
    Meter m;
    auto fill = m.skeleton.SetAnimation(1, "fill", false);
    // With a time scale of 0 the passing of time no longer moves this track, so the full second
    // stepped below changes nothing.
    fill->SetTimeScale(0.f);
    m.Listen(fill);
    m.w.world.Step(10, 0.1f);
    EXPECT_FLOAT_EQ(fill->TrackTime(), 0.f);
    EXPECT_NEAR(m.bone.GetTransform().LocalPosition().y, 0.f, 1e-4f);
    for (float t : {1.f, 2.f, 3.f}) {
        // The set time reaches the bone with the next world step. The curve rises by 1 per second,
        // so y equals the track time.
        fill->SetTrackTime(t);
        m.w.world.Step();
        EXPECT_FLOAT_EQ(fill->TrackTime(), t);
        EXPECT_NEAR(m.bone.GetTransform().LocalPosition().y, t, 1e-4f);
    }
    // The last jump lands on 3 s, the clip's full length, and still reports no completion.
    EXPECT_TRUE(m.heard.empty()) << "a jump passes no event and no end";
}

TEST(SkeletonAnimation, AnUnknownAnimationPosesNothingAndANewOneReplacesTheTrack) {
    Meter m;
    auto unknown = m.skeleton.SetAnimation(0, "missing", false);
    // An unknown name still yields an entry, so a caller can use the result without a null check.
    // Only its clip is null, and the bone stays where it was.
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->Animation(), nullptr);
    EXPECT_NE(LogText(m.w.log).find("no animation 'missing'"), std::string::npos);
    m.w.world.Step(5, 0.1f);
    EXPECT_FLOAT_EQ(m.bone.GetTransform().LocalPosition().x, 0.f);
    auto hit = m.skeleton.SetAnimation(0, "hit", false);
    EXPECT_EQ(m.skeleton.GetCurrent(0), hit);
    m.skeleton.ClearTrack(0);
    EXPECT_EQ(m.skeleton.GetCurrent(0), nullptr);
}

TEST(SkeletonAnimation, SlotsShowOneNamedAttachment) {
    Meter m;
    auto& text = m.root.CreateChild("text");
    auto& coin = m.root.CreateChild("coin");
    engine::anim::SkeletonSlot slot;
    slot.name = "reward";
    slot.attachments = {{"text", engine::Ref<SceneObject>(&text)}, {"coin", engine::Ref<SceneObject>(&coin)}};
    // The skeleton stores its own copy of the slot, so the slot is filled in before it is added.
    m.skeleton.Slots().push_back(slot);
    // Showing one attachment hides the others of the same slot: the coin goes on and the text goes
    // off.
    EXPECT_TRUE(m.skeleton.SetAttachment("reward", "coin"));
    EXPECT_FALSE(text.ActiveSelf());
    EXPECT_TRUE(coin.ActiveSelf());
    EXPECT_TRUE(m.skeleton.SetAttachment("reward", ""));
    EXPECT_FALSE(coin.ActiveSelf());
    // An attachment the slot does not list, or a slot that does not exist, is refused with false.
    EXPECT_FALSE(m.skeleton.SetAttachment("reward", "gem"));
    EXPECT_FALSE(m.skeleton.SetAttachment("nothing", "coin"));
}

TEST(BoneFollower, FollowsItsBoneWhileTheSkeletonAnimates) {
    Meter m;
    // The offset separates world from local position: the bone is at x = 5 locally but at 105 in
    // the world, and the follower, a root object of its own, must reach the latter.
    m.root.GetTransform().SetPosition({100.f, 0.f, 0.f});
    auto& lamp = SceneObject::Create("LampFxRoot");
    auto& follower = lamp.AddComponent<BoneFollower>();
    follower.SetSkeleton(&m.skeleton);
    ASSERT_TRUE(follower.SetBone("lamp_bone"));
    m.skeleton.SetAnimation(0, "hit", false);
    m.w.world.Step(5, 0.1f);
    EXPECT_NEAR(lamp.GetTransform().Position().x, 105.f, 1e-3f);
    // The clip has now run its full second, so the bone is at 10 and the follower at 110.
    m.w.world.Step(5, 0.1f);
    EXPECT_NEAR(lamp.GetTransform().Position().x, 110.f, 1e-3f);
    EXPECT_FALSE(follower.SetBone("no_such_bone"));
    EXPECT_EQ(m.skeleton.FindBone("no_such_bone"), nullptr);
}

}  // namespace
}  // namespace animtest
