/*
 * Paints the splash picture pixel by pixel and counts loads and unloads, so a caller can check
 * that the two are paired. Each load builds a new texture, owned by whoever holds the returned
 * pointer.
 */
#include "showcase/ui/ShowcaseSplash.h"

#include <cmath>

namespace Modules::UiKit::Dev {

std::shared_ptr<engine::render::Texture2D> ShowcaseSplash::LoadSplash() {
    ++loads;
    constexpr int Size = 128;
    auto texture = std::make_shared<engine::render::Texture2D>(Size, Size);
    // A blue drop on a white round badge.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Pixel centres mapped around zero: x = 0 gives about -0.496 and x = 127 about 0.496.
            const float dx = (x + 0.5f) / Size - 0.5f;
            const float dy = (y + 0.5f) / Size - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            engine::Color color(0.f, 0.f, 0.f, 0.f);
            // Outside this radius the pixel stays transparent, which rounds off the corners.
            if (r < 0.48f) color = engine::Color(1.f, 1.f, 1.f, 1.f);
            // The drop: a circle below, narrowing to a point above.
            const float top = 0.3f;
            const float body = std::sqrt(dx * dx + (dy + 0.08f) * (dy + 0.08f));
            // The tip's half-width shrinks linearly from 0.22 at dy = -0.08 to 0 at dy = 0.3.
            // Halfway, at dy = 0.11, it is 0.11.
            const bool inDrop =
                body < 0.22f || (dy > -0.08f && dy < top && std::fabs(dx) < 0.22f * (top - dy) / (top + 0.08f));
            if (inDrop) color = engine::Color(0.16f, 0.5f, 0.86f, 1.f);
            texture->SetPixel(x, y, color);
        }
    texture->Apply();
    return texture;
}

void ShowcaseSplash::UnloadSplash(const std::shared_ptr<engine::render::Texture2D>&) {
    ++unloads;
}

}  // namespace Modules::UiKit::Dev
