/*
 * Writes a popup template to a temporary content folder, loads it through the content manager and
 * checks the instance made from it. What is under test is the way from authored JSON to live
 * components: references by id, enum values by name, and lists of nested settings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "tests/support/World.h"
#include "ui/UiKit/Items/UiPopup.h"
#include "ui/UiKit/Transitions/DynamicElementsSequence.h"

using namespace Modules::UiKit;

namespace {

// A popup template as content authors it: id key, canvas reference, an element and its sequence.
constexpr const char* PopupTemplate = R"({
  "name": "Popup", "active": true,
  "components": [
    { "type": "engine.ui.Canvas", "id": "canvas" },
    { "type": "engine.ui.CanvasGroup", "id": "group" },
    { "type": "Modules.UiKit.UiPopup", "fields": { "itemType": { "popupType": "Settings" }, "canvas": { "ref": "canvas" } } },
    { "type": "Modules.UiKit.DynamicElementsSequence", "fields": {
        "canUseFade": true, "fadeTime": 0.3, "canvasGroup": { "ref": "group" },
        "showDynamicElementDelays": [ { "animationTween": { "ref": "panelElement" }, "delay": 0.1, "loops": 2 } ] } }
  ],
  "children": [
    { "name": "Panel", "id": "panel", "active": true,
      "components": [ { "type": "Modules.UiKit.DynamicElement", "id": "panelElement", "fields": {
        "animationsSettings": [ { "target": { "ref": "panel" }, "type": "Scale", "joinType": "Append", "duration": 0.5,
                                  "ease": "InOutSine", "vectorValue": [0, 0, 0] } ] } } ] }
  ]
})";

}  // namespace

TEST(UiAuthoring, TemplatesAuthorItemsElementsAndSequences) {
    const auto root = std::filesystem::temp_directory_path() / "ui_authoring_content";
    std::filesystem::create_directories(root);
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before anything loads it.
    std::ofstream(root / "Popup.json") << PopupTemplate;
    const std::string previous = engine::content::ContentPaths::Root();
    engine::content::ContentPaths::SetRoot(root.string());
    {
        // The inner block ends the world and its objects before the content root is put back and
        // the folder is deleted.
        engine::testing::World world;
        engine::CaptureLog log;
        // The template names its component types as strings, so the types are registered before
        // the load.
        engine::TypeRegistry::EnsureRegistered<engine::ui::Canvas, engine::ui::CanvasGroup, UiPopup, DynamicElement,
                                               DynamicElementsSequence>();
        auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>("Popup");
        ASSERT_NE(blueprint, nullptr);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
        auto& popup = *engine::scene::Instantiate(blueprint.get()).GetComponent<UiPopup>();
        EXPECT_EQ(popup.ItemType(), UiPopupType::PopupDefinition(UiPopupType::Settings));
        // References must lead into this instance: the "canvas" id resolves to the canvas on the
        // popup's own object.
        EXPECT_EQ(popup.canvas.Get(), popup.GetComponent<engine::ui::Canvas>());
        auto* sequence = popup.GetComponent<DynamicElementsSequence>();
        ASSERT_EQ(sequence->showDynamicElementDelays.size(), 1u);
        auto* element = sequence->showDynamicElementDelays[0].animationTween.Get();
        ASSERT_NE(element, nullptr);
        // "panelElement" is the id of a component on a child object, so the reference also has to
        // reach down the hierarchy.
        EXPECT_EQ(&element->GetSceneObject(), popup.GetSceneObject().Find("Panel"));
        const TweenSettings& entry = element->animationsSettings.at(0);
        EXPECT_EQ(entry.type, TweenType::Scale);
        EXPECT_EQ(entry.joinType, JoinType::Append);
        EXPECT_EQ(entry.ease, engine::tween::Ease::InOutSine);
        // Here the id "panel" names a scene object, not a component.
        EXPECT_EQ(entry.target.Get(), &element->GetSceneObject());
        // The entry's delay plus its element's duration for each loop: 0.1 + 0.5 * 2 = 1.1
        // seconds.
        EXPECT_FLOAT_EQ(sequence->CalculateSequenceDelay(sequence->showDynamicElementDelays, 0.f), 0.1f + 0.5f * 2);
    }
    engine::content::ContentPaths::SetRoot(previous);
    std::filesystem::remove_all(root);
}
