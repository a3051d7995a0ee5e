#pragma once
// The decor's event hub, owned by the builder service: the decor list changed, the list was scrolled to,
// a decor object opened its preview, a decorations cell started its preview, a decor item was opened.
// Listeners run in the order added; a raise works on the listeners of the moment it began.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/meta/Event.h"

namespace Modules::UiKit::Builder {

class DecorObject;
class DecorCell;

class BuilderDecorEvents {
public:
    // What an opening paid with: the ad placement (none for a free opening) and the item's name.
    struct RewardedVideoSucceededInfo {
        std::optional<std::string> adPlacement;
        std::string rewardName;
    };

    // The objects are valid for the raise only.
    engine::Event<const std::vector<DecorObject*>&> OnUpdateDecorObjects;
    engine::Event<> DecorScrollRequest;
    engine::Event<DecorObject*> ItemOpened;
    engine::Event<DecorCell*> PreviewOpened;
    engine::Event<const RewardedVideoSucceededInfo&> RewardedVideoSucceeded;

    void UpdateDecorObjects(const std::vector<DecorObject*>& objects) { OnUpdateDecorObjects.Raise(objects); }
    void RequestDecorScroll() { DecorScrollRequest.Raise(); }
    void OpenItem(DecorObject* object) { ItemOpened.Raise(object); }
    void PreviewOpen(DecorCell* cell) { PreviewOpened.Raise(cell); }
    void SucceedRewardedVideo(const RewardedVideoSucceededInfo& info) { RewardedVideoSucceeded.Raise(info); }
};

}  // namespace Modules::UiKit::Builder
