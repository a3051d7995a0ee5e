// The legacy clip player: play, stop (rewinds), rewind, sample, state speed, a Once clip stopping at
// its end with its last frame written, ClampForever holding, playing automatically, named clips.
#include <gtest/gtest.h>

#include "AnimTestTypes.h"
#include "engine/content/ContentManager.h"

namespace animtest {
namespace {

// An object with two clips: the default one moves x by 10 units per second and raises an event at
// its very end, the other loops a rotation. It creates scene objects as it is built, so each test
// makes its world first.
struct Player {
    SceneObject& o = SceneObject::Create("Fx");
    std::shared_ptr<AnimationClip> move = MakeClip("Move", 1.f);
    std::shared_ptr<AnimationClip> spin = MakeClip("Spin", 1.f, AnimationWrapMode::Loop);
    Animation* animation = nullptr;
    explicit Player(bool playAutomatically = false) {
        move->SetCurve("", "position.x", Line(0, 0, 1, 10));
        move->AddEvent(Event(1.f, "Animator_OnHide_Internal"));
        spin->SetCurve("", "rotation.y", Line(0, 0, 1, 90));
        // The object stays inactive while it is set up. Automatic play happens on activation, so
        // the flag, the default clip and the event receiver must all be in place before it is
        // switched on again.
        o.SetActive(false);
        animation = &o.AddComponent<Animation>();
        animation->SetPlayAutomatically(playAutomatically);
        animation->SetClip(move);
        animation->AddClip(spin);
        o.AddComponent<Receiver>();
        o.SetActive(true);
    }
    float X() const { return o.GetTransform().LocalPosition().x; }
    int Hides() const { return o.GetComponent<Receiver>()->hides; }
};

TEST(LegacyAnimation, PlayStopAndSample) {
    AnimWorld w;
    Player p;
    EXPECT_FALSE(p.animation->IsPlaying());
    ASSERT_TRUE(p.animation->Play());
    // Half a second at 10 units per second gives x = 5.
    w.world.Step(32, 1.f / 64.f);
    EXPECT_NEAR(p.X(), 5.f, 1e-3f);
    EXPECT_TRUE(p.animation->IsPlaying("Move"));
    EXPECT_NEAR((*p.animation)["Move"]->NormalizedTime(), 0.5f, 1e-5f);

    // Stop rewinds but leaves the pose; play, rewind, sample, stop poses the start.
    p.animation->Stop();
    EXPECT_FALSE(p.animation->IsPlaying());
    EXPECT_FLOAT_EQ(p.animation->GetState("Move")->time, 0.f);
    EXPECT_NEAR(p.X(), 5.f, 1e-3f);
    // A stopped player writes no pose. Without that, these steps would pull x back to 0, since the
    // state was rewound.
    w.world.Step(4);
    EXPECT_NEAR(p.X(), 5.f, 1e-3f);
    p.animation->Play();
    p.animation->Rewind();
    // Sample writes the pose for the current time at once, with no world step. It must come after
    // Rewind, so that the time is 0, and Stop then leaves that pose in place.
    p.animation->Sample();
    p.animation->Stop();
    EXPECT_FLOAT_EQ(p.X(), 0.f);

    // Play switches clips: the other one stops.
    p.animation->Play("Move");
    p.animation->Play("Spin");
    EXPECT_FALSE(p.animation->IsPlaying("Move"));
    EXPECT_TRUE(p.animation->IsPlaying("Spin"));
    // An unknown name is refused with one warning. The count covers the whole test, so the calls
    // before it must have logged none.
    EXPECT_FALSE(p.animation->Play("Nope"));
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 1u) << LogText(w.log);
}

TEST(LegacyAnimation, WrapModesDecideWhatHappensAtTheEnd) {
    struct Case {
        AnimationWrapMode wrap;
        bool playingAfter;
        float x;
        int hides;
    };
    for (const Case c :
         {Case{AnimationWrapMode::Once, false, 10.f, 1}, Case{AnimationWrapMode::ClampForever, true, 10.f, 1},
          Case{AnimationWrapMode::Loop, true, 2.5f, 1}}) {
        // A new world and player for each case keep the event count and pose of one wrap mode out
        // of the next.
        AnimWorld w;
        Player p;
        // The wrap mode is set on the player's state, not on the clip.
        p.animation->GetState("Move")->wrapMode = c.wrap;
        p.animation->Play("Move");
        // This is a quarter second past the end. Loop is at 0.25 s of its second pass, so x = 2.5,
        // and has met the end event once; the other two hold x = 10, and only Once stops playing.
        w.world.Step(80, 1.f / 64.f);  // 1.25 s
        EXPECT_EQ(p.animation->IsPlaying(), c.playingAfter) << static_cast<int>(c.wrap);
        EXPECT_NEAR(p.X(), c.x, 1e-3f) << static_cast<int>(c.wrap);
        EXPECT_EQ(p.Hides(), c.hides) << "the end event fires once per pass";
    }
}

TEST(LegacyAnimation, StateSpeedScalesPlayback) {
    AnimWorld w;
    Player p;
    p.animation->GetState("Move")->speed = 2.f;
    p.animation->Play();
    // 16 steps are 0.25 s, doubled by the speed to 0.5 s of clip time, so x = 5.
    w.world.Step(16, 1.f / 64.f);
    EXPECT_NEAR(p.X(), 5.f, 1e-3f);
    // At speed 0 the clip time stands still, so another quarter second leaves x at 5.
    for (AnimationState* s : p.animation->States()) s->speed = 0.f;
    w.world.Step(16, 1.f / 64.f);
    EXPECT_NEAR(p.X(), 5.f, 1e-3f);
}

TEST(LegacyAnimation, PlaysAutomaticallyWhenEnabledAndFromTemplates) {
    AnimWorld w;
    Player p(true);
    // No world step has run: activation in the constructor is enough to start the clip.
    EXPECT_TRUE(p.animation->IsPlaying("Move"));

    auto tpl = content::ContentManager::Load<SceneObject>("Tests/Anim/Animated");
    ASSERT_TRUE(tpl) << LogText(w.log);
    // The copy is made from the loaded template, which the pointer above keeps alive meanwhile.
    SceneObject& copy = scene::Instantiate(tpl.get());
    auto* animation = copy.GetComponent<Animation>();
    ASSERT_TRUE(animation);
    EXPECT_FALSE(animation->IsPlaying()) << "playAutomatically is off in the template";
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_TRUE(animation->Play("Hide"));
}

}  // namespace
}  // namespace animtest
