// Sequences: the timeline of appends, joins, inserts, intervals and callbacks; loops; how
// killing and completing treat callbacks not yet reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine::tween::testing {
namespace {

class SequenceTest : public TweenTest {
protected:
    Tween Linear(float& target, float end, float duration) {
        return To(
                   Owner::Global(), [&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    std::function<void()> Mark(const char* name) {
        return [this, name] { marks.push_back(name + std::string("@") + std::to_string(Time::FrameCount())); };
    }
    float a = 0.f, b = 0.f, c = 0.f;
    std::vector<std::string> marks;
};

// 0.5 s prepended; a: 0.5-1.5, b joins a: 0.5-1.0, c inserted at 0.25 (before the shift: 0.75-1.25),
// then a 0.5 s interval and an appended callback at 2.0; a callback inserted at 1.2 (1.7).
TEST_F(SequenceTest, TimelineOfInsertsAndCallbacks) {
    auto s = NewSequence(Owner::Global());
    s.Append(Linear(a, 1.f, 1.f))
        .Join(Linear(b, 1.f, 0.5f))
        .Insert(0.25f, Linear(c, 1.f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Mark("end"))
        .InsertCallback(1.2f, Mark("mid"))
        .PrependInterval(0.5f)
        .PrependCallback(Mark("start"))
        .OnComplete(Mark("done"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.f);
    struct Step {
        float a, b, c;
    };
    // After each 0.25 s frame (frame 1 ends at 0.25 s).
    const Step steps[] = {{0, 0, 0}, {0, 0, 0}, {0.25f, 0.5f, 0}, {0.5f, 1, 0.5f}, {0.75f, 1, 1},
                          {1, 1, 1}, {1, 1, 1}, {1, 1, 1},        {1, 1, 1},       {1, 1, 1}};
    for (int i = 0; i < 10; ++i) {
        Frame(0.25f);
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(a, steps[i].a, 1e-5);
        EXPECT_NEAR(b, steps[i].b, 1e-5);
        EXPECT_NEAR(c, steps[i].c, 1e-5);
    }
    // mid at 1.7 s lands in frame 7 (1.5-1.75), end at 2.0 s in frame 8.
    EXPECT_EQ(marks, (std::vector<std::string>{"start@1", "mid@7", "end@8", "done@8"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ChildStartValuesAreCapturedWhenReached) {
    auto s = NewSequence(Owner::Global());
    s.Append(Linear(a, 1.f, 0.5f)).Append(Linear(b, 2.f, 0.5f).SetRelative());
    Frame(0.25f);
    b = 10.f;  // before the second child starts
    Frames(3, 0.25f);
    EXPECT_NEAR(b, 12.f, 1e-5);
}

// Ending a sequence whose inserted callback at 0.8 s has not been reached yet.
TEST_F(SequenceTest, EndingsWithAPendingCallback) {
    struct Row {
        const char* name;
        std::function<void(Sequence&, LifetimeAnchor&)> end;
        std::vector<std::string> marks;
        float a;
    };
    const Row rows[] = {
        {"kill", [](Sequence& s, LifetimeAnchor&) { s.Kill(); }, {"kill"}, 0.25f},
        {"kill(true)", [](Sequence& s, LifetimeAnchor&) { s.Kill(true); }, {"pending", "child", "done", "kill"}, 1.f},
        {"complete", [](Sequence& s, LifetimeAnchor&) { s.Complete(); }, {"pending", "child", "done", "kill"}, 1.f},
        {"dead owner", [](Sequence&, LifetimeAnchor& o) { o.Kill(); }, {}, 0.25f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        a = 0.f;
        LifetimeAnchor anchor;
        std::vector<std::string> seen;
        auto note = [&seen](const char* what) { return [&seen, what] { seen.push_back(what); }; };
        auto s = NewSequence(anchor.GetOwner());
        s.Append(Linear(a, 1.f, 1.f).OnComplete(note("child")).OnKill(note("child kill")))
            .InsertCallback(0.8f, note("pending"))
            .OnComplete(note("done"))
            .OnKill(note("kill"));
        Frame(0.25f);
        row.end(s, anchor);
        Frames(12);
        EXPECT_EQ(seen, row.marks);
        EXPECT_NEAR(a, row.a, 1e-5);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, ChildrenBelongToTheSequence) {
    auto child = Linear(a, 1.f, 1.f).SetId("child");
    auto s = NewSequence(Owner::Global()).Append(child);
    EXPECT_FALSE(IsTweening("child"));
    EXPECT_EQ(tween::Kill("child"), 0);
    EXPECT_THROW(NewSequence(Owner::Global()).Append(child), InvalidOperationException);
    Frame(0.5f);
    EXPECT_THROW(s.AppendInterval(1.f), InvalidOperationException);
    s.Kill();
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceTest, ChildWithADeadOwnerIsSkipped) {
    LifetimeAnchor anchor;
    auto s = NewSequence(Owner::Global());
    s.Append(To(
                 anchor.GetOwner(), [&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f))
        .Join(Linear(b, 1.f, 1.f))
        .OnComplete(Mark("done"));
    Frame(0.5f);
    anchor.Kill();
    const float left = a;
    Frames(3, 0.25f);
    EXPECT_EQ(a, left);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(marks.size(), 1u);
}

// A start delay; a sequence of only an interval; a restart from onComplete.
TEST_F(SequenceTest, DelayIntervalOnlyAndRestartFromOnComplete) {
    NewSequence(Owner::Global()).AppendInterval(0.5f).SetDelay(0.25f).OnComplete(Mark("interval"));
    int runs = 0;
    Sequence again = NewSequence(Owner::Global());
    again.Append(Linear(a, 1.f, 0.5f)).OnComplete([&] {
        if (++runs < 3) again.Restart();
    });
    Frames(3, 0.25f);
    EXPECT_EQ(marks, (std::vector<std::string>{"interval@3"}));
    Frames(6, 0.25f);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(again.IsActive());
}

TEST_F(SequenceTest, LoopsReplayChildrenAndCallbacks) {
    struct Row {
        LoopType type;
        std::vector<float> values;  // a after each 0.25 s frame of a 0.4 s cycle
    };
    const Row rows[] = {
        {LoopType::Restart, {0.625f, 0.25f, 0.875f, 1.f, 1.f}},
        {LoopType::Yoyo, {0.625f, 0.75f, 0.125f, 0.f, 0.f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        a = 0.f;
        marks.clear();
        auto s = NewSequence(Owner::Global());
        s.Append(Linear(a, 1.f, 0.4f)).InsertCallback(0.2f, Mark("cb")).SetLoops(2, row.type);
        for (float v : row.values) {
            Frame(0.25f);
            EXPECT_NEAR(a, v, 1e-5);
        }
        // At 0.2 s; again at 0.6 s, replayed (restart) or passed on the way back (yoyo).
        EXPECT_EQ(marks, (std::vector<std::string>{"cb@" + std::to_string(Time::FrameCount() - 4),
                                                   "cb@" + std::to_string(Time::FrameCount() - 2)}));
    }
}

TEST_F(SequenceTest, NestedSequencePlaysInsideAndDiesWithTheOuter) {
    auto inner = NewSequence(Owner::Global());
    inner.Append(Linear(a, 1.f, 0.5f)).AppendCallback(Mark("inner"));
    auto outer = NewSequence(Owner::Global());
    outer.AppendInterval(0.25f).Append(inner).Append(Linear(b, 1.f, 0.5f)).AppendCallback(Mark("outer"));
    Frames(2, 0.25f);
    EXPECT_NEAR(a, 0.5f, 1e-5);
    Frames(2, 0.25f);
    EXPECT_NEAR(b, 0.5f, 1e-5);
    EXPECT_EQ(marks, (std::vector<std::string>{"inner@3"}));
    outer.Kill();
    Frames(4, 0.25f);
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_FALSE(inner.IsActive());
}

// An endless two-step loop started part-way in, like staggered pulses.
TEST_F(SequenceTest, GotoIntoAnEndlessLoop) {
    value = 1.f;
    auto s = NewSequence(Owner::Global());
    s.Append(FloatTo(2.f, 1.f).SetEase(Ease::Linear)).Append(FloatTo(1.f, 1.f).SetEase(Ease::Linear));
    s.InsertCallback(0.5f, Mark("pulse"));
    s.SetLoops(-1).Goto(4.5f, true);  // two full cycles and a quarter: half-way up
    EXPECT_NEAR(value, 1.5f, 1e-5);
    EXPECT_TRUE(marks.empty());  // jumped over, not played
    Frame(0.25f);
    EXPECT_NEAR(value, 1.75f, 1e-5);
    Frames(4, 0.25f);  // 5.75: on the way down
    EXPECT_NEAR(value, 1.25f, 1e-5);
    EXPECT_TRUE(s.IsPlaying());
    Frames(4, 0.25f);  // 6.75: the next cycle passes its callback
    EXPECT_EQ(marks, (std::vector<std::string>{"pulse@" + std::to_string(Time::FrameCount() - 1)}));
}

}  // namespace
}  // namespace engine::tween::testing
