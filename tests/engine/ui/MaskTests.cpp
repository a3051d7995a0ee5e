// Masks clip pointer hits: a tap outside the visible part of a masked child misses it and reaches
// what lies behind; a switched-off mask clips nothing.
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Mask.h"

namespace engine::ui {
namespace {

using testing::Recorder;
using testing::UiScreen;
using Log = std::vector<std::string>;

// A white disc on transparent texels.
std::shared_ptr<render::Sprite> Disc(int size) {
    auto t = std::make_shared<render::Texture2D>(size, size);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            t->SetPixel(x, y, Color(1, 1, 1, dx * dx + dy * dy <= r * r ? 1.f : 0.f));
        }
    t->Apply();
    return render::Sprite::Create(t);
}

TEST(Mask, ARectMaskLetsTapsOutsideItsViewportMissItsPages) {
    UiScreen ui;
    Log log;
    ui.Box("Behind", {900.f, 960.f}, {200.f, 200.f}).GetSceneObject().AddComponent<Recorder>(&log);
    Image& viewport = ui.Box("Viewport", {540.f, 960.f}, {400.f, 400.f});  // 340..740 across
    auto& clip = viewport.GetSceneObject().AddComponent<RectMask2D>();
    ui.Box("Page", {900.f, 960.f}, {400.f, 400.f}, viewport.GetRectTransform())
        .GetSceneObject()
        .AddComponent<Recorder>(&log);
    ui.Tap({720.f, 960.f});
    EXPECT_EQ(log, (Log{"Page:down", "Page:up", "Page:click"})) << "the visible part of the page";
    log.clear();
    ui.Tap({900.f, 960.f});
    EXPECT_EQ(log, (Log{"Behind:down", "Behind:up", "Behind:click"})) << "the clipped part: what is behind";
    log.clear();
    clip.SetEnabled(false);
    ui.Tap({900.f, 960.f});
    EXPECT_EQ(log.front(), "Page:down") << "an off mask clips nothing";
}

TEST(Mask, AnImageMaskLetsTapsCountOnlyInsideItsSpritesShape) {
    UiScreen ui;
    Log log;
    Image& window = ui.Box("Window", {540.f, 400.f}, {320.f, 320.f});
    window.SetSprite(Disc(32));
    auto& mask = window.GetSceneObject().AddComponent<Mask>();
    mask.SetShowMaskGraphic(false);
    ui.Box("Room", {540.f, 400.f}, {400.f, 400.f}, window.GetRectTransform())
        .GetSceneObject()
        .AddComponent<Recorder>(&log);
    struct Case {
        Vector2 at;
        bool hitsRoom;
    } cases[] = {
        {{540.f, 400.f}, true},   // the centre
        {{690.f, 400.f}, true},   // just inside the disc's edge
        {{400.f, 260.f}, false},  // the rectangle's corner, outside the disc
        {{360.f, 400.f}, false},  // the room beyond the mask's rectangle
    };
    for (const Case& c : cases) {
        log.clear();
        ui.Tap(c.at);
        EXPECT_EQ(!log.empty() && log.front() == "Room:down", c.hitsRoom) << c.at.x << ", " << c.at.y;
    }
    mask.SetEnabled(false);
    log.clear();
    ui.Tap({400.f, 260.f});
    EXPECT_EQ(log.front(), "Room:down");
}

}  // namespace
}  // namespace engine::ui
