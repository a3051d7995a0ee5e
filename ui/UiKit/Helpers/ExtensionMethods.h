#pragma once
// Small helpers of the UI kit: sprites from asset links, alpha and rich-text colour, sortedness.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/math/Color.h"
#include "engine/render/Sprite.h"
#include "util/Assets/AssetLink.h"

namespace engine::ui {
class Graphic;
}

namespace Modules::UiKit {

class ExtensionMethods {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<engine::render::Sprite>)>;

    // The linked asset as a sprite: a sprite as it is, a 2D texture wrapped whole (pivot at the
    // centre), anything else or nothing loaded gives null.
    static std::shared_ptr<engine::render::Sprite> GetSprite(General::HelperClasses::AssetLink& link);
    // The conversion GetSprite applies to a loaded asset.
    static std::shared_ptr<engine::render::Sprite> SpriteOf(const engine::ObjectPtr& asset);
    // The same after an asynchronous load; the callback always runs (with null when nothing fits).
    static void GetSpriteAsync(General::HelperClasses::AssetLink& link, SpriteCallback callback,
                               const engine::Owner& owner = engine::Owner::Global());

    // Keeps the graphic's red, green and blue and sets its alpha (images and raw images).
    static void SetAlpha(engine::ui::Graphic& graphic, float alpha);
    // `text` wrapped in a rich-text colour tag "#RRGGBBAA".
    static std::string Color(const std::string& text, const engine::Color& color);

    // True when no neighbouring pair compares greater than 0.
    template <class T, class Compare>
    static bool IsSorted(const std::vector<T>& list, Compare comparison) {
        for (size_t i = 1; i < list.size(); ++i)
            if (comparison(list[i - 1], list[i]) > 0) return false;
        return true;
    }
};

}  // namespace Modules::UiKit
