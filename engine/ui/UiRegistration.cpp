// The UI data types as content names them, with their authored fields in declaration order. Types
// whose setters clamp or derive values register an "OnAfterLoad" that applies them to what was read.
#include "engine/core/base/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"

namespace engine::ui {

// Loading fills the private members through these pointers and bypasses the setters, each of which
// would call Apply on a half-read rectangle. The state kept for layout (lastRect_, attached_,
// applying_) is not registered, as it is worked out again at run time.
ENGINE_REGISTER_TYPE(RectTransform) {
    r.Name("engine.ui.RectTransform").Base<scene::Transform>();
    r.Field("anchorMin", &RectTransform::anchorMin_).Field("anchorMax", &RectTransform::anchorMax_);
    r.Field("pivot", &RectTransform::pivot_).Field("anchoredPosition", &RectTransform::anchoredPosition_);
    r.Field("sizeDelta", &RectTransform::sizeDelta_);
    // Apply needs the five fields together: the position comes from the anchors, pivot and
    // anchored position, and the size from the anchors and sizeDelta. While the transform is not
    // yet attached, it sets the local position and stops before notifying children.
    r.Method("OnAfterLoad", &RectTransform::OnAfterLoad);
}

// Content refers to types, fields and values by these strings, so changing one cuts off data
// already written with it. The C++ identifiers can be renamed freely as long as the strings stay.
ENGINE_REGISTER_TYPE(RenderMode) {
    r.Name("engine.ui.RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
}

// The sorting layer is read as a plain name and is not checked until OnAfterLoad, once the fields
// have been filled.
ENGINE_REGISTER_TYPE(Canvas) {
    r.Name("engine.ui.Canvas").Base<scene::Component>();
    r.Field("renderMode", &Canvas::renderMode_).Field("sortingOrder", &Canvas::sortingOrder_);
    r.Field("overrideSorting", &Canvas::overrideSorting_).Field("sortingLayerName", &Canvas::sortingLayerName_);
    r.Field("worldCamera", &Canvas::worldCamera_).Field("planeDistance", &Canvas::planeDistance_);
    r.Field("scaleFactor", &Canvas::scaleFactor_).Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_);
    r.Method("OnAfterLoad", &Canvas::OnAfterLoad);
}

// Passes the loaded layer name and scale factor back through their setters, so values from content
// get the same treatment as values set from code.
void Canvas::OnAfterLoad() {
    // The setter may replace the member, so the authored name is copied first, both for the
    // comparison and for the warning text.
    const std::string authored = sortingLayerName_;
    SetSortingLayerName(authored);
    // A name that differs after the call means the setter did not accept the authored one. The
    // load goes on with the replacement and leaves a warning instead of failing.
    if (sortingLayerName_ != authored)
        Log::Warning("Canvas on '" + Name() + "': no sorting layer '" + authored + "', drawn in 'Default'");
    SetScaleFactor(scaleFactor_);
}

// The '+' in the name joins a nested type to the class that holds it.
ENGINE_REGISTER_TYPE(CanvasScaler::ScaleMode) {
    r.Name("engine.ui.CanvasScaler+ScaleMode")
        .Value("ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize);
}

ENGINE_REGISTER_TYPE(CanvasScaler::ScreenMatchMode) {
    r.Name("engine.ui.CanvasScaler+ScreenMatchMode")
        .Value("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
        .Value("Expand", CanvasScaler::ScreenMatchMode::Expand)
        .Value("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
}

// No OnAfterLoad is registered here, so these values stay exactly as read. Several content names
// differ from their members: uiScaleMode fills scaleMode_, and matchWidthOrHeight fills match_,
// which is separate from the MatchWidthOrHeight value that screenMatchMode can take.
ENGINE_REGISTER_TYPE(CanvasScaler) {
    r.Name("engine.ui.CanvasScaler").Base<scene::Component>();
    r.Field("uiScaleMode", &CanvasScaler::scaleMode_).Field("scaleFactor", &CanvasScaler::scaleFactor_);
    r.Field("referenceResolution", &CanvasScaler::referenceResolution_);
    r.Field("screenMatchMode", &CanvasScaler::matchMode_).Field("matchWidthOrHeight", &CanvasScaler::match_);
}

// The alpha read here is written straight to the member, whereas a clip driving "alpha" goes
// through SetAlpha. OnAfterLoad is the step that follows the direct write.
ENGINE_REGISTER_TYPE(CanvasGroup) {
    r.Name("engine.ui.CanvasGroup").Base<scene::Component>();
    r.Field("alpha", &CanvasGroup::alpha_).Field("interactable", &CanvasGroup::interactable_);
    r.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
    r.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_);
    r.Method("OnAfterLoad", &CanvasGroup::OnAfterLoad);
}

// Image, RawImage, Label and RichLabel name this type as their base and do not list these three
// fields again. A field added here concerns all four, so its name should not clash with one of
// theirs.
ENGINE_REGISTER_TYPE(Graphic) {
    r.Name("engine.ui.Graphic").Base<scene::Component>();
    r.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycastTarget_);
    r.Field("material", &Graphic::material_);
}

ENGINE_REGISTER_TYPE(Image::Type) {
    r.Name("engine.ui.Image+Type")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
}

ENGINE_REGISTER_TYPE(Image::FillMethod) {
    r.Name("engine.ui.Image+FillMethod")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
}

ENGINE_REGISTER_TYPE(Image) {
    r.Name("engine.ui.Image").Base<Graphic>();
    r.Field("sprite", &Image::sprite_).Field("type", &Image::type_).Field("fillMethod", &Image::fillMethod_);
    r.Field("fillOrigin", &Image::fillOrigin_).Field("fillClockwise", &Image::fillClockwise_);
    r.Field("fillAmount", &Image::fillAmount_).Field("preserveAspect", &Image::preserveAspect_);
    r.Method("OnAfterLoad", &Image::OnAfterLoad);
}

// The texture and its uvRect need no step after loading, so unlike Image this type registers no
// OnAfterLoad.
ENGINE_REGISTER_TYPE(RawImage) {
    r.Name("engine.ui.RawImage").Base<Graphic>();
    r.Field("texture", &RawImage::texture_).Field("uvRect", &RawImage::uvRect_);
}

ENGINE_REGISTER_TYPE(FontStyle) {
    r.Name("engine.ui.FontStyle")
        .Value("Normal", FontStyle::Normal)
        .Value("Bold", FontStyle::Bold)
        .Value("Italic", FontStyle::Italic)
        .Value("BoldAndItalic", FontStyle::BoldAndItalic);
}

// "Overflow" is also a value of VerticalWrapMode and TextOverflowMode. The enums are registered
// separately, so the same word can stand in each without conflict.
ENGINE_REGISTER_TYPE(HorizontalWrapMode) {
    r.Name("engine.ui.HorizontalWrapMode")
        .Value("Wrap", HorizontalWrapMode::Wrap)
        .Value("Overflow", HorizontalWrapMode::Overflow);
}

ENGINE_REGISTER_TYPE(VerticalWrapMode) {
    r.Name("engine.ui.VerticalWrapMode")
        .Value("Truncate", VerticalWrapMode::Truncate)
        .Value("Overflow", VerticalWrapMode::Overflow);
}

// The best-fit members appear in content under resizeText names: resizeTextForBestFit fills
// bestFit_, and the minimum and maximum sizes fill bestFitMin_ and bestFitMax_.
ENGINE_REGISTER_TYPE(Label) {
    r.Name("engine.ui.Label").Base<Graphic>();
    r.Field("text", &Label::text_).Field("fontName", &Label::fontName_).Field("fontSize", &Label::fontSize_);
    r.Field("fontStyle", &Label::fontStyle_).Field("lineSpacing", &Label::lineSpacing_);
    r.Field("supportRichText", &Label::supportRichText_).Field("alignment", &Label::alignment_);
    r.Field("horizontalOverflow", &Label::horizontalOverflow_).Field("verticalOverflow", &Label::verticalOverflow_);
    r.Field("resizeTextForBestFit", &Label::bestFit_).Field("resizeTextMinSize", &Label::bestFitMin_);
    r.Field("resizeTextMaxSize", &Label::bestFitMax_);
    r.Method("OnAfterLoad", &Label::OnAfterLoad);
}

// The three sizes go back through their setters; the text, style, alignment and wrap modes stay as
// they were read.
void Label::OnAfterLoad() {
    SetFontSize(fontSize_);
    SetResizeTextMinSize(bestFitMin_);
    SetResizeTextMaxSize(bestFitMax_);
}

ENGINE_REGISTER_TYPE(TextOverflowMode) {
    r.Name("engine.ui.TextOverflowMode")
        .Value("Overflow", TextOverflowMode::Overflow)
        .Value("Ellipsis", TextOverflowMode::Ellipsis)
        .Value("Masking", TextOverflowMode::Masking)
        .Value("Truncate", TextOverflowMode::Truncate);
}

// Alpha has no entry of its own, because it is part of the colour registered by Graphic. The
// auto-size switch and limits are separate fields, so the limits are kept even while auto-sizing
// is off.
ENGINE_REGISTER_TYPE(RichLabel) {
    r.Name("engine.ui.RichLabel").Base<Graphic>();
    r.Field("text", &RichLabel::text_).Field("fontName", &RichLabel::fontName_);
    r.Field("fontSize", &RichLabel::fontSize_).Field("enableAutoSizing", &RichLabel::autoSize_);
    r.Field("fontSizeMin", &RichLabel::fontSizeMin_).Field("fontSizeMax", &RichLabel::fontSizeMax_);
    r.Field("richText", &RichLabel::richText_).Field("alignment", &RichLabel::alignment_);
    r.Field("enableWordWrapping", &RichLabel::wordWrapping_).Field("overflowMode", &RichLabel::overflow_);
    r.Field("characterSpacing", &RichLabel::characterSpacing_);
    r.Method("OnAfterLoad", &RichLabel::OnAfterLoad);
}

// Raises negative sizes from content to 0, so a fontSizeMin of -4 loads as 0. The order of the
// calls is free, since each setter looks at its own value alone; a minimum above the maximum
// passes through unchanged.
void RichLabel::OnAfterLoad() {
    SetFontSize(fontSize_);
    SetFontSizeMin(fontSizeMin_);
    SetFontSizeMax(fontSizeMax_);
}

}  // namespace engine::ui
