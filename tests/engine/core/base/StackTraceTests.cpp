#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/StackTrace.h"

using engine::StackTrace;

// Outside an anonymous namespace: internal names are not in the exported symbol table.
namespace stack_trace_fixture {

[[gnu::noinline]] std::vector<void*> FramesSkipping(int skip) {
    std::vector<void*> frames = StackTrace::CaptureFrames(skip);
    asm volatile("");  // keeps the call from becoming a tail call
    return frames;
}

[[gnu::noinline]] std::string TraceFromNamedFrame() {
    std::string text = StackTrace::Capture();
    asm volatile("");
    return text;
}

}  // namespace stack_trace_fixture

using namespace stack_trace_fixture;

TEST(StackTrace, SkipDropsExactlyTheCallersFrames) {
    const std::vector<void*> own = FramesSkipping(0);
    const std::vector<void*> skipped = FramesSkipping(1);
    ASSERT_GE(own.size(), 3u);
    // Frame 0 differs (two call sites); everything from the test body outwards is the same.
    ASSERT_EQ(skipped.size(), own.size() - 1);
    EXPECT_EQ(std::vector<void*>(own.begin() + 2, own.end()), std::vector<void*>(skipped.begin() + 1, skipped.end()));
    EXPECT_EQ(StackTrace::CaptureFrames(0, 2).size(), 2u);
    EXPECT_TRUE(StackTrace::CaptureFrames(0, 0).empty());
    EXPECT_TRUE(StackTrace::CaptureFrames(100000).empty());
}

TEST(StackTrace, TextHasOneDemangledLinePerFrame) {
    EXPECT_EQ(StackTrace::Describe({}), "");
    const std::string text = TraceFromNamedFrame();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // The innermost frame is the caller, by its readable name (this binary exports its symbols).
    const std::string first = text.substr(0, text.find('\n'));
    EXPECT_NE(first.find("stack_trace_fixture::TraceFromNamedFrame"), std::string::npos) << text;
    EXPECT_EQ(text.find("StackTrace::Capture"), std::string::npos) << text;
}
