#pragma once
// Scene components that translate a fixed list of labels on their first frame. The rich-text one
// also listens to the localization service and translates again when told TranslateAll; it
// reports labels that are missing or listed twice.
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "util/Localization/LocalizationLabel.h"
#include "util/Quindle/Interfaces.h"

namespace Quindle::Localizer {

class Localizator : public engine::content::SerializedComponent<Localizator> {
public:
    std::vector<LocalizationLabel> labels;

protected:
    void OnFirstFrame() override;
};

class LocalizatorGlyphex : public engine::content::SerializedComponent<LocalizatorGlyphex>, public ISubscriber {
public:
    std::vector<LocalizationLabelGlyphex> labels;

    LocalizatorGlyphex() = default;
    // Also copies the description, which is not registered.
    LocalizatorGlyphex(const LocalizatorGlyphex& other);
    LocalizatorGlyphex& operator=(const LocalizatorGlyphex&) = delete;

    std::string Description() const override;
    void SetDescription(std::string description) override { this->description = std::move(description); }
    // TranslateAll translates every label again; other messages are ignored.
    void Reaction(Message message, const Parameters& parameters) override;
    void LocalizeAll() const;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::string description;
    std::vector<engine::scene::Ref<engine::ui::RichLabel>> tranlated;
};

ENGINE_DECLARE_TYPE(Localizator);
ENGINE_DECLARE_TYPE(LocalizatorGlyphex);

}  // namespace Quindle::Localizer
