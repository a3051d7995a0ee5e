/*
 * Checks how text is broken into lines, aligned, measured and fitted to a box, using real font
 * files. Many expectations come from widths measured at run time through the same font library, so
 * they don't depend on one font's exact metrics. The layout tests fill a TextSettings and read
 * back a TextLayoutResult, while the label tests build a component in a test world and let
 * LabelLayout derive such settings from it. The font table is shared between tests, so a test that
 * redirects an entry has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Utf.h"
#include "engine/ui/text/LabelLayout.h"

namespace engine::ui {
namespace {

using testing::MakeRoot;

// The fonts come from the setup command (scripts/setup-deps.sh); without them these tests fail
// with that message instead of crashing.
constexpr const char* kNoFont =
    "font missing: run scripts/setup-deps.sh (fonts-dejavu-core, fonts-tlwg-garuda-ttf, fonts-lohit-deva)";

// Returns -1 when no face could be had, so a caller's check for a width above 0 fails with the
// font hint instead of dereferencing null.
float Width(std::string_view text, float size, bool bold = false, Script script = Script::Latin) {
    auto face = FontLibrary::Get(FontLibrary::ResolveFile("", script), size, bold, false, script);
    return face ? face->MeasureWidth(text) : -1.f;
}

// A width of 0 is acceptable at these sizes, but -1 is not, because it means that no face came
// back. Log capture starts after the first measurement, so the error count covers the tiny sizes
// and the normal one that follows them.
TEST(TextLayout, ASizeNearNothingKeepsTheFontForEveryOtherSize) {
    ASSERT_GT(Width("wrap", 24.f), 0.f) << kNoFont;
    engine::CaptureLog log;
    // A label in a cell that pops in from scale 0 asks for these on its first frames.
    for (float size : {0.f, 0.05f, 0.25f, 0.5f}) EXPECT_GE(Width("wrap", size), 0.f) << size;
    EXPECT_GT(Width("wrap here", 30.f), Width("wrap", 30.f)) << "the file is still usable";
    EXPECT_EQ(log->Count(LogLevel::Error), 0u);
}

TEST(TextLayout, WrapsAtSpacesWhereTheMeasuredWidthEnds) {
    const float pair = Width("wrap here", 24.f);
    ASSERT_GT(pair, 0.f) << kNoFont;
    TextSettings s;
    s.fontSize = 24.f;
    // The height of 0 plays no part here: the test checks fitsWidth, not the vertical fit.
    s.extents = {pair + 1.f, 0.f};
    const TextLayoutResult r = TextLayout::Layout("wrap here wrap here wrap", s);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.lines.size(), 3u);
    // The exact match also shows that the space at the break is dropped from the end of the line.
    EXPECT_EQ(r.lines[0].Text(), "wrap here");
    EXPECT_EQ(r.lines[2].Text(), "wrap");
    EXPECT_NEAR(r.lines[0].width, pair, 1.f);
    EXPECT_TRUE(r.fitsWidth);
    // One pixel less and the second word of each pair moves down.
    s.extents.x = pair - 1.f;
    // No pair fits now, so each of the five words takes a line of its own.
    EXPECT_EQ(TextLayout::Layout("wrap here wrap here wrap", s).lines.size(), 5u);
}

TEST(TextLayout, LineBreaksLongWordsAndAlignment) {
    TextSettings s;
    s.fontSize = 20.f;
    // Half a pixel of slack admits five letters but not a sixth. A missing font would give -1 +
    // 0.5 = -0.5, which the next assertion catches.
    s.extents = {Width("abcde", 20.f) + 0.5f, 200.f};
    ASSERT_GT(s.extents.x, 0.f) << kNoFont;
    s.alignment = render::TextAnchor::LowerRight;
    const TextLayoutResult r = TextLayout::Layout("abcdefghij\nxy", s);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.lines.size(), 3u);  // a word wider than the box breaks between letters
    EXPECT_EQ(r.lines[0].Text(), "abcde");
    EXPECT_EQ(r.lines[1].Text(), "fghij");
    EXPECT_EQ(r.lines[2].Text(), "xy");
    const TextLine& last = r.lines.back();
    // Line positions are relative to the box, with y growing downwards, so the far edges of the
    // last line must meet the box's width and its height of 200.
    EXPECT_NEAR(last.x + last.width, s.extents.x, 0.01f);  // right aligned
    EXPECT_NEAR(last.y + last.height, 200.f, 0.01f);       // bottom aligned
}

TEST(TextLayout, RichTagsChangeTheMeasure) {
    TextSettings s;
    s.fontSize = 20.f;
    s.richText = true;
    const TextLayoutResult plain = TextLayout::Layout("Coins 100", s);
    ASSERT_TRUE(plain.ok) << plain.error;
    const TextLayoutResult colored = TextLayout::Layout("Coins <color=#ffcc00>100</color>", s);
    EXPECT_NEAR(colored.width, plain.width, 1.f);  // colour does not change the measure
    // The tag splits the line into "Coins " and "100", so index 1 is the tagged run.
    ASSERT_EQ(colored.lines[0].runs.size(), 2u);
    EXPECT_TRUE(colored.lines[0].runs[1].color.has_value());
    const TextLayoutResult big = TextLayout::Layout("Coins <size=40>100</size>", s);
    EXPECT_GT(big.width, plain.width);
    EXPECT_GT(big.height, plain.height);
    // The tag's size replaces the base size of 20; it is not added to it or scaled by it.
    EXPECT_FLOAT_EQ(big.lines[0].runs[1].size, 40.f);
    const TextLayoutResult bold = TextLayout::Layout("<b>Coins 100</b>", s);
    EXPECT_GT(bold.width, plain.width);
    // Unknown tags stay as text.
    EXPECT_EQ(TextLayout::Layout("<wave>x</wave>", s).lines[0].Text(), "<wave>x</wave>");
}

// The settings never name a script, so layout has to work out both the script and the direction
// from the characters.
TEST(TextLayout, EachScriptMeasuresWithItsOwnFont) {
    struct Case {
        const char* text;
        Script script;
        bool rightToLeft;
    };
    for (const Case c : {Case{"Play", Script::Latin, false}, Case{"เล่น", Script::Thai, false},
                         Case{"खेलें", Script::Devanagari, false}, Case{"العب", Script::Arabic, true}}) {
        TextSettings s;
        s.fontSize = 24.f;
        const TextLayoutResult r = TextLayout::Layout(c.text, s);
        ASSERT_TRUE(r.ok) << c.text << ": " << r.error << "; " << kNoFont;
        EXPECT_EQ(r.script, c.script) << c.text;
        EXPECT_EQ(r.rightToLeft, c.rightToLeft) << c.text;
        EXPECT_GT(r.width, 10.f) << c.text;
    }
    // Without this, one file serving both scripts could still pass the width checks above.
    EXPECT_NE(FontLibrary::ResolveFile("", Script::Thai), FontLibrary::ResolveFile("", Script::Latin));
}

TEST(TextLayout, AMissingFontReportsAnErrorAndMeasuresNothing) {
    // The path is read before the entry is redirected, since afterwards it could no longer be
    // looked up for restoring.
    const std::string latin = FontLibrary::ResolveFile("", Script::Latin);
    CaptureLog log;
    FontLibrary::SetFontFile("Latin", "/nonexistent/font.ttf");
    TextSettings s;
    const TextLayoutResult r = TextLayout::Layout("text", s);
    // Restored right after the one layout under test, so that later tests find the real font
    // again.
    FontLibrary::SetFontFile("Latin", latin);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.Fits());
    EXPECT_NE(r.error.find("/nonexistent/font.ttf"), std::string::npos);
    EXPECT_EQ(log->Count(LogLevel::Error), 1u);
}

// The unnamed world parameter obliges callers to have a UiWorld alive before the root object is
// created.
Label& MakeLabel(testing::UiWorld&, Vector2 box, std::string text) {
    auto& rt = MakeRoot("Label");
    rt.SetSizeDelta(box);
    auto& label = rt.GetSceneObject().AddComponent<Label>();
    label.SetText(std::move(text));
    return label;
}

TEST(Label, BestFitTakesTheMaximumWhenItFitsElseTheLargestSizeThatFits) {
    testing::UiWorld world;
    Label& roomy = MakeLabel(world, {1000.f, 400.f}, "Level 12");
    roomy.SetResizeTextForBestFit(true);
    roomy.SetResizeTextMinSize(10);
    roomy.SetResizeTextMaxSize(80);
    EXPECT_EQ(LabelLayout::FittedFontSize(roomy), 80);

    // Two maxima that are both too large show that the box decides the result, not the starting
    // point of the search.
    for (const int max : {80, 120}) {
        Label& tight = MakeLabel(world, {300.f, 120.f}, "Congratulations on a great win");
        tight.SetResizeTextForBestFit(true);
        tight.SetResizeTextMinSize(10);
        tight.SetResizeTextMaxSize(max);
        const int size = LabelLayout::FittedFontSize(tight);
        ASSERT_GT(size, 10) << kNoFont;
        EXPECT_LT(size, max);
        EXPECT_TRUE(TextLayout::Layout(tight.Text(), LabelLayout::Settings(tight, static_cast<float>(size))).Fits());
        // The fitted size is the largest whole one only if the next size up fails.
        EXPECT_FALSE(
            TextLayout::Layout(tight.Text(), LabelLayout::Settings(tight, static_cast<float>(size + 1))).Fits());
        EXPECT_EQ(LabelLayout::Layout(tight).fontSize, static_cast<float>(size));
    }
    Label& hopeless = MakeLabel(world, {5.f, 5.f}, "Nothing fits here");
    hopeless.SetResizeTextForBestFit(true);
    hopeless.SetResizeTextMinSize(12);
    // The minimum is a floor: it is returned even though the text still overflows at 12.
    EXPECT_EQ(LabelLayout::FittedFontSize(hopeless), 12);
}

TEST(RichLabel, AutoSizeFindsTheLargestQuarterPixelSizeUpToTheMaximum) {
    testing::UiWorld world;
    auto& rt = MakeRoot("Rich");
    rt.SetSizeDelta({400.f, 100.f});
    auto& label = rt.GetSceneObject().AddComponent<RichLabel>();
    label.SetEnableAutoSizing(true);
    label.SetFontSizeMin(10.f);
    label.SetFontSizeMax(90.f * 0.7f);  // a maximum text size of 90 at 0.7
    label.SetText("OK");
    EXPECT_FLOAT_EQ(LabelLayout::FittedFontSize(label), 63.f);
    label.SetText("You earned <color=#ffd700><b>250</b></color> coins today");
    const float size = LabelLayout::FittedFontSize(label);
    ASSERT_GT(size, 10.f) << kNoFont;
    EXPECT_LT(size, 63.f);
    EXPECT_TRUE(TextLayout::Layout(label.Text(), LabelLayout::Settings(label, size)).Fits());
    // One quarter-pixel step above the result must already overflow.
    EXPECT_FALSE(TextLayout::Layout(label.Text(), LabelLayout::Settings(label, size + 0.25f)).Fits());
}

// The two axes are measured differently: x is the text on a single line, y is its height once
// wrapped in the label's current width of 100. The assertion that x exceeds 100 makes sure
// wrapping really happens.
TEST(Label, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
    testing::UiWorld world;
    Label& label = MakeLabel(world, {100.f, 10.f}, "one two three four");
    label.SetFontSize(20);
    const Vector2 preferred = LabelLayout::PreferredSize(label);
    ASSERT_GT(preferred.x, 100.f) << kNoFont;
    EXPECT_NEAR(preferred.x, std::ceil(Width("one two three four", 20.f)), 1.f);
    const TextLayoutResult wrapped = LabelLayout::Layout(label);
    EXPECT_GT(wrapped.lines.size(), 1u);
    EXPECT_FLOAT_EQ(preferred.y, std::ceil(wrapped.height));
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

TEST(TextLayout, ABreakInsideAWordKeepsCombiningMarksWithTheirLetter) {
    // Thai has no spaces between words: a narrow box breaks between letters, never before a tone
    // or vowel mark (U+0E48, U+0E35 here).
    TextSettings s;
    s.fontSize = 24.f;
    s.extents = {20.f, 0.f};
    const TextLayoutResult r = TextLayout::Layout("เล่นที่นี่", s);
    ASSERT_TRUE(r.ok) << r.error << "; " << kNoFont;
    // With a single line the loop below would prove nothing about breaks.
    ASSERT_GT(r.lines.size(), 1u);
    for (const TextLine& line : r.lines) {
        size_t pos = 0;
        const std::string text = line.Text();
        // Looking at the first code point is enough, because a mark parted from its letter would
        // start the next line.
        const char32_t first = DecodeUtf8(text, pos);
        EXPECT_FALSE(first == 0x0E48 || first == 0x0E35 || first == 0x0E49) << text;
    }
}

}  // namespace
}  // namespace engine::ui
