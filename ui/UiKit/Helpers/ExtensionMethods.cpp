/*
 * Turns linked assets into sprites, at once or through a callback, and edits the colour of
 * graphics and text. Both sprite getters pass what the link yields through SpriteOf, so they
 * accept the same kinds of asset, and both turn a standard exception into a logged error and a
 * null sprite. No state is kept between calls.
 */
#include "ui/UiKit/Helpers/ExtensionMethods.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace Modules::UiKit {

std::shared_ptr<engine::render::Sprite> ExtensionMethods::SpriteOf(const engine::ObjectPtr& asset) {
    if (!asset) return nullptr;
    if (auto sprite = asset.As<engine::render::Sprite>()) return sprite;
    // A 256 by 128 texture gives the rectangle (0, 0, 256, 128). Nothing is cached here: Create is
    // called again on each conversion.
    if (auto texture = asset.As<engine::render::Texture2D>())
        return engine::render::Sprite::Create(
            texture,
            engine::Rect(0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
            engine::Vector2(0.5f, 0.5f));
    return nullptr;
}

// A link authored empty (no GUID, no path) throws from its path lookup: a screen with an unset icon
// shows none instead of failing.
std::shared_ptr<engine::render::Sprite> ExtensionMethods::GetSprite(General::HelperClasses::AssetLink& link) {
    try {
        return SpriteOf(link.GetAsset());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetSprite: the link names no asset (") + e.what() + "); no sprite");
        return nullptr;
    }
}

void ExtensionMethods::GetSpriteAsync(General::HelperClasses::AssetLink& link, SpriteCallback callback,
                                      const engine::Owner& owner) {
    try {
        // A link that names nothing to load never answers its own getters; the screen still hears back.
        if (!link.IsLoaded() && !link.IsResource() && !link.IsStreamingAsset()) {
            // This answer arrives before GetSpriteAsync returns, so the caller's state must be
            // ready before the call. An owner already gone gets no answer.
            if (callback && owner.IsAlive()) callback(nullptr);
            return;
        }
        link.GetAssetAsync(
            [callback](const engine::ObjectPtr& asset) {
                if (callback) callback(SpriteOf(asset));
            },
            owner);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GetSpriteAsync: the link names no asset (") + e.what() + "); no sprite");
        if (callback && owner.IsAlive()) callback(nullptr);
    }
}

void ExtensionMethods::SetAlpha(engine::ui::Graphic& graphic, float alpha) {
    engine::Color c = graphic.GetColor();
    // Alpha is stored as given, without clamping.
    c.a = alpha;
    graphic.SetColor(c);
}

std::string ExtensionMethods::Color(const std::string& text, const engine::Color& color) {
    // Clamping comes before scaling so that a channel fits two hex digits: 0.5 gives 127.5, rounds
    // to 128 and prints as 80, while 1.7 prints as FF.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    // The tag value takes nine characters and the terminator, ten of the 16 bytes.
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
    return "<color=" + std::string(hex) + ">" + text + "</color>";
}

}  // namespace Modules::UiKit
