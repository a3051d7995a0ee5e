#pragma once
// A developer scene piece for the gallery: over the reward showcase's services it starts the shipped
// content database and rewards pool (with a few items received, so the tabs show both looks), then
// shows "Collections" with plain settings over its own coin balance. What the screen pays and tells is
// logged, so a scripted headless run can check it.
#include <string>
#include <vector>

#include "meta/Gallery/GalleryTabData.h"
#include "showcase/meta/RewardScreensShowcase.h"

namespace Sprocklet::Meta::Dev {

class GalleryShowcase : public engine::content::SerializedComponent<GalleryShowcase, RewardScreensShowcase> {
public:
    GalleryShowcase() = default;
    GalleryShowcase(const GalleryShowcase&) = delete;  // cloned from its registered fields

    // Ids marked received before the gallery opens.
    std::vector<std::string> received;
    int videoReward = 0;
    int rowsCount = 0;
    Modules::UiKit::GalleryScrollDirection scrollDirection = Modules::UiKit::GalleryScrollDirection::Default;

protected:
    void ShowItem() override;

private:
    void StartContent();
};

ENGINE_DECLARE_TYPE(GalleryShowcase);

}  // namespace Sprocklet::Meta::Dev
