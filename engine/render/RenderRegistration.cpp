// The render components and the records and enumerations they author, as content names them.
// Fields are listed in declaration order under the names templates write; a type whose setters keep
// more than the field itself (derived values, clamps) registers an "OnAfterLoad" that restores it.
#include "engine/anim/ColorChannels.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

namespace engine::render {

// Each string is tied to an enumerator by name, not by number, so reordering the enumeration
// leaves these names correct. Changing a string breaks content that uses it.
ENGINE_REGISTER_TYPE(CameraClearFlags) {
    r.Name("engine.render.CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
}

ENGINE_REGISTER_TYPE(DepthTextureMode) {
    r.Name("engine.render.DepthTextureMode")
        .Value("None", DepthTextureMode::None)
        .Value("Depth", DepthTextureMode::Depth)
        .Value("DepthNormals", DepthTextureMode::DepthNormals);
}

// The keys are not always the member names: "isMainCamera" fills isMain_, "nearClipPlane" fills
// nearClip_ and "backgroundColor" fills background_. A renamed member needs only its pointer
// changed here, and the key must stay as content writes it.
ENGINE_REGISTER_TYPE(Camera) {
    r.Name("engine.render.Camera").Base<scene::Component>();
    // Fields are bound to the members themselves rather than to setters, and this type registers
    // no "OnAfterLoad". A rule added to a Camera setter would therefore not reach loaded values
    // unless such a method is registered too.
    r.Field("isMainCamera", &Camera::isMain_).Field("orthographic", &Camera::orthographic_);
    r.Field("orthographicSize", &Camera::orthographicSize_).Field("fieldOfView", &Camera::fieldOfView_);
    r.Field("nearClipPlane", &Camera::nearClip_).Field("farClipPlane", &Camera::farClip_);
    r.Field("aspect", &Camera::aspect_).Field("depth", &Camera::depth_);
    r.Field("cullingMask", &Camera::cullingMask_).Field("clearFlags", &Camera::clearFlags_);
    r.Field("backgroundColor", &Camera::background_).Field("depthTextureMode", &Camera::depthTextureMode_);
    r.Field("targetTexture", &Camera::targetTexture_).Field("rect", &Camera::rect_);
}

// Holds the settings common to the renderers below, which name this type as their base and list
// only what they add.
ENGINE_REGISTER_TYPE(Renderer) {
    r.Name("engine.render.Renderer").Base<scene::Component>();
    r.Field("materials", &Renderer::materials_);
    r.Field("sortingLayerName", &Renderer::sortingLayerName_).Field("sortingOrder", &Renderer::sortingOrder_);
    // Registered by the string "OnAfterLoad", so the spelling matters: a typing slip here would
    // still compile.
    r.Method("OnAfterLoad", &Renderer::OnAfterLoad);
}

// A plain component, not a renderer: it carries the mesh, while materials and sorting belong to
// the renderer types.
ENGINE_REGISTER_TYPE(MeshFilter) {
    r.Name("engine.render.MeshFilter").Base<scene::Component>();
    r.Field("mesh", &MeshFilter::mesh_);
}

// Adds no fields to the base. The mesh is a field of MeshFilter, unlike the skinned renderer
// below, which holds its own.
ENGINE_REGISTER_TYPE(MeshRenderer) {
    r.Name("engine.render.MeshRenderer").Base<Renderer>();
}

ENGINE_REGISTER_TYPE(SkinnedMeshRenderer) {
    r.Name("engine.render.SkinnedMeshRenderer").Base<Renderer>();
    r.Field("mesh", &SkinnedMeshRenderer::mesh_).Field("bones", &SkinnedMeshRenderer::bones_);
    r.Field("rootBone", &SkinnedMeshRenderer::rootBone_).Field("localBounds", &SkinnedMeshRenderer::localBounds_);
    // The flag is a field apart from localBounds, and nothing registered here derives one from the
    // other. Content that gives bounds without the flag leaves the flag at its default.
    r.Field("hasLocalBounds", &SkinnedMeshRenderer::hasLocalBounds_);
    r.Field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen_);
}

// Its "color" is also the property prefix that SetAnimatedProperty below matches, so the authored
// key and the animated name should change together.
ENGINE_REGISTER_TYPE(SpriteRenderer) {
    r.Name("engine.render.SpriteRenderer").Base<Renderer>();
    r.Field("sprite", &SpriteRenderer::sprite_).Field("color", &SpriteRenderer::color_);
    r.Field("flipX", &SpriteRenderer::flipX_).Field("flipY", &SpriteRenderer::flipY_);
}

// A record without a base, used as the nested "style" of both LineRenderer and TrailRenderer. A
// key added or renamed here changes the authored form of both.
ENGINE_REGISTER_TYPE(LineStyle) {
    r.Name("engine.render.LineStyle");
    r.Field("startWidth", &LineStyle::startWidth).Field("endWidth", &LineStyle::endWidth);
    r.Field("widthMultiplier", &LineStyle::widthMultiplier);
    r.Field("startColor", &LineStyle::startColor).Field("endColor", &LineStyle::endColor);
}

ENGINE_REGISTER_TYPE(LineRenderer) {
    r.Name("engine.render.LineRenderer").Base<Renderer>();
    // The points are authored here, whereas widths and colours sit one level down, under "style".
    r.Field("positions", &LineRenderer::positions_).Field("useWorldSpace", &LineRenderer::useWorldSpace_);
    r.Field("loop", &LineRenderer::loop_).Field("style", &LineRenderer::style_);
}

// Registers settings alone: there is no "positions" field as in LineRenderer, so content cannot
// author the trail's points.
ENGINE_REGISTER_TYPE(TrailRenderer) {
    r.Name("engine.render.TrailRenderer").Base<Renderer>();
    r.Field("time", &TrailRenderer::time_).Field("minVertexDistance", &TrailRenderer::minVertexDistance_);
    r.Field("emitting", &TrailRenderer::emitting_).Field("style", &TrailRenderer::style_);
}

// Names give the row first and the column second, for all nine pairs of three rows and three
// columns.
ENGINE_REGISTER_TYPE(TextAnchor) {
    r.Name("engine.render.TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
}

// Separate from TextAnchor: TextMesh has a field for each, so content sets the two independently.
ENGINE_REGISTER_TYPE(TextAlignment) {
    r.Name("engine.render.TextAlignment")
        .Value("Left", TextAlignment::Left)
        .Value("Center", TextAlignment::Center)
        .Value("Right", TextAlignment::Right);
}

ENGINE_REGISTER_TYPE(TextMesh) {
    r.Name("engine.render.TextMesh").Base<Renderer>();
    r.Field("text", &TextMesh::text_).Field("fontName", &TextMesh::fontName_).Field("fontSize", &TextMesh::fontSize_);
    r.Field("characterSize", &TextMesh::characterSize_).Field("lineSpacing", &TextMesh::lineSpacing_);
    r.Field("anchor", &TextMesh::anchor_).Field("alignment", &TextMesh::alignment_);
    r.Field("color", &TextMesh::color_).Field("richText", &TextMesh::richText_);
    // Uses the same method name as the Renderer registration. Since TextMesh names Renderer as its
    // base, a change to either restore step calls for a look at the other.
    r.Method("OnAfterLoad", &TextMesh::OnAfterLoad);
}

// Particles.

ENGINE_REGISTER_TYPE(ParticleSystemCurveMode) {
    // A new mode needs an entry here, an enumerator, and a case in MinMaxCurve::Evaluate, which
    // otherwise falls through to constantMax.
    r.Name("engine.render.ParticleSystemCurveMode")
        .Value("Constant", ParticleSystemCurveMode::Constant)
        .Value("Curve", ParticleSystemCurveMode::Curve)
        .Value("TwoCurves", ParticleSystemCurveMode::TwoCurves)
        .Value("TwoConstants", ParticleSystemCurveMode::TwoConstants);
}

// The mode decides which of the other fields count, and it starts as Constant. Content that fills
// curveMax but leaves out the mode still evaluates to constantMax, which is 0 by default.
ENGINE_REGISTER_TYPE(MinMaxCurve) {
    r.Name("engine.render.MinMaxCurve");
    r.Field("mode", &MinMaxCurve::mode).Field("constantMin", &MinMaxCurve::constantMin);
    r.Field("constantMax", &MinMaxCurve::constantMax).Field("curveMin", &MinMaxCurve::curveMin);
    // curveMultiplier scales the two curve modes only. A curve value of 0.5 with multiplier 4
    // gives 2, while a constant of 0.5 stays 0.5 whatever the multiplier.
    r.Field("curveMax", &MinMaxCurve::curveMax).Field("curveMultiplier", &MinMaxCurve::curveMultiplier);
}

// The same pattern as the curve modes, and MinMaxGradient::Evaluate switches on it in the same
// way. An entry added here needs a case there, or it yields colorMax.
ENGINE_REGISTER_TYPE(ParticleSystemGradientMode) {
    r.Name("engine.render.ParticleSystemGradientMode")
        .Value("Color", ParticleSystemGradientMode::Color)
        .Value("Gradient", ParticleSystemGradientMode::Gradient)
        .Value("TwoColors", ParticleSystemGradientMode::TwoColors)
        .Value("TwoGradients", ParticleSystemGradientMode::TwoGradients);
}

// Both colours start white and the mode starts as Color. In TwoColors mode with only colorMax
// written, particles blend between white and that colour.
ENGINE_REGISTER_TYPE(MinMaxGradient) {
    r.Name("engine.render.MinMaxGradient");
    r.Field("mode", &MinMaxGradient::mode).Field("colorMin", &MinMaxGradient::colorMin);
    r.Field("colorMax", &MinMaxGradient::colorMax).Field("gradientMin", &MinMaxGradient::gradientMin);
    r.Field("gradientMax", &MinMaxGradient::gradientMax);
}

// "count" is itself a MinMaxCurve record, so a burst can have a random size. Omitted fields keep
// the struct's defaults: a constant count of 30, one cycle, an interval of 0.01 and a probability
// of 1.
ENGINE_REGISTER_TYPE(Burst) {
    r.Name("engine.render.Burst");
    r.Field("time", &Burst::time).Field("count", &Burst::count).Field("cycleCount", &Burst::cycleCount);
    // probability has no constructor argument, so it stays 1 unless this field or a direct
    // assignment sets it.
    r.Field("repeatInterval", &Burst::repeatInterval).Field("probability", &Burst::probability);
}

// The choice decides how the positions and velocities in a Particle buffer are to be read: in the
// system's own space for Local, in the world's for World.
ENGINE_REGISTER_TYPE(ParticleSystemSimulationSpace) {
    r.Name("engine.render.ParticleSystemSimulationSpace")
        .Value("Local", ParticleSystemSimulationSpace::Local)
        .Value("World", ParticleSystemSimulationSpace::World);
}

ENGINE_REGISTER_TYPE(ParticleSystemStopBehavior) {
    r.Name("engine.render.ParticleSystemStopBehavior")
        .Value("StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear)
        .Value("StopEmitting", ParticleSystemStopBehavior::StopEmitting);
}

// Written in content as the main module's "stopAction". This is a different enumeration from the
// stop behaviour above, and the two share no value names.
ENGINE_REGISTER_TYPE(ParticleSystemStopAction) {
    r.Name("engine.render.ParticleSystemStopAction")
        .Value("None", ParticleSystemStopAction::None)
        .Value("Disable", ParticleSystemStopAction::Disable)
        .Value("Destroy", ParticleSystemStopAction::Destroy);
}

// Unlike the other modules registered below, this one has no "enabled" field, so content cannot
// switch it off. Its keys match the member names exactly, as its members are plain public-style
// names without a trailing underscore.
ENGINE_REGISTER_TYPE(MainModule) {
    r.Name("engine.render.MainModule");
    r.Field("duration", &MainModule::duration).Field("loop", &MainModule::loop).Field("prewarm", &MainModule::prewarm);
    r.Field("startDelay", &MainModule::startDelay).Field("startLifetime", &MainModule::startLifetime);
    r.Field("startSpeed", &MainModule::startSpeed).Field("startSize", &MainModule::startSize);
    r.Field("startRotation", &MainModule::startRotation).Field("startColor", &MainModule::startColor);
    r.Field("gravityModifier", &MainModule::gravityModifier).Field("simulationSpace", &MainModule::simulationSpace);
    r.Field("simulationSpeed", &MainModule::simulationSpeed).Field("useUnscaledTime", &MainModule::useUnscaledTime);
    r.Field("playOnAwake", &MainModule::playOnAwake).Field("maxParticles", &MainModule::maxParticles);
    r.Field("stopAction", &MainModule::stopAction);
}

// "enabled" covers the module as a whole, the steady rate and the bursts alike, since neither has
// a switch of its own here.
ENGINE_REGISTER_TYPE(EmissionModule) {
    r.Name("engine.render.EmissionModule");
    r.Field("enabled", &EmissionModule::enabled).Field("rateOverTime", &EmissionModule::rateOverTime);
    r.Field("bursts", &EmissionModule::bursts);
}

// Mesh and SkinnedMeshRenderer name shapes that come from an object; ShapeModule has a "mesh" and
// a "skinnedMeshRenderer" field to supply it.
ENGINE_REGISTER_TYPE(ParticleSystemShapeType) {
    r.Name("engine.render.ParticleSystemShapeType")
        .Value("Sphere", ParticleSystemShapeType::Sphere)
        .Value("Hemisphere", ParticleSystemShapeType::Hemisphere)
        .Value("Cone", ParticleSystemShapeType::Cone)
        .Value("Box", ParticleSystemShapeType::Box)
        .Value("Circle", ParticleSystemShapeType::Circle)
        .Value("Edge", ParticleSystemShapeType::Edge)
        .Value("Rectangle", ParticleSystemShapeType::Rectangle)
        .Value("Mesh", ParticleSystemShapeType::Mesh)
        .Value("SkinnedMeshRenderer", ParticleSystemShapeType::SkinnedMeshRenderer);
}

// The settings of the different shapes lie side by side in one record rather than in one record
// per shape. Changing "shapeType" in content therefore leaves the other fields' values in place.
ENGINE_REGISTER_TYPE(ShapeModule) {
    r.Name("engine.render.ShapeModule");
    r.Field("enabled", &ShapeModule::enabled).Field("shapeType", &ShapeModule::shapeType);
    r.Field("radius", &ShapeModule::radius).Field("radiusThickness", &ShapeModule::radiusThickness);
    r.Field("angle", &ShapeModule::angle).Field("arc", &ShapeModule::arc);
    r.Field("position", &ShapeModule::position).Field("rotation", &ShapeModule::rotation);
    r.Field("scale", &ShapeModule::scale).Field("randomDirectionAmount", &ShapeModule::randomDirectionAmount);
    r.Field("mesh", &ShapeModule::mesh).Field("skinnedMeshRenderer", &ShapeModule::skinnedMeshRenderer);
}

// The colour module and the size module below have the same layout, a switch and one value.
// Writing the value does not turn the module on, since the registration keeps the two fields
// independent.
ENGINE_REGISTER_TYPE(ColorOverLifetimeModule) {
    r.Name("engine.render.ColorOverLifetimeModule");
    r.Field("enabled", &ColorOverLifetimeModule::enabled).Field("color", &ColorOverLifetimeModule::color);
}

ENGINE_REGISTER_TYPE(SizeOverLifetimeModule) {
    r.Name("engine.render.SizeOverLifetimeModule");
    r.Field("enabled", &SizeOverLifetimeModule::enabled).Field("size", &SizeOverLifetimeModule::size);
}

ENGINE_REGISTER_TYPE(ParticleSystemCollisionType) {
    r.Name("engine.render.ParticleSystemCollisionType")
        .Value("Planes", ParticleSystemCollisionType::Planes)
        .Value("World", ParticleSystemCollisionType::World);
}

// "type" takes one of the two names above, and "planes" and "collidesWith" are both loaded
// whichever is chosen.
ENGINE_REGISTER_TYPE(CollisionModule) {
    r.Name("engine.render.CollisionModule");
    r.Field("enabled", &CollisionModule::enabled).Field("type", &CollisionModule::type);
    r.Field("planes", &CollisionModule::planes).Field("collidesWith", &CollisionModule::collidesWith);
    r.Field("bounce", &CollisionModule::bounce).Field("dampen", &CollisionModule::dampen);
    r.Field("lifetimeLoss", &CollisionModule::lifetimeLoss).Field("radiusScale", &CollisionModule::radiusScale);
    r.Field("sendCollisionMessages", &CollisionModule::sendCollisionMessages);
}

ENGINE_REGISTER_TYPE(ParticleSystemOverlapAction) {
    r.Name("engine.render.ParticleSystemOverlapAction")
        .Value("Ignore", ParticleSystemOverlapAction::Ignore)
        .Value("Kill", ParticleSystemOverlapAction::Kill)
        .Value("Callback", ParticleSystemOverlapAction::Callback);
}

// The four names mirror the inside, outside, enter and exit fields of TriggerModule below, so an
// event added here calls for a matching field there.
ENGINE_REGISTER_TYPE(ParticleSystemTriggerEventType) {
    r.Name("engine.render.ParticleSystemTriggerEventType")
        .Value("Inside", ParticleSystemTriggerEventType::Inside)
        .Value("Outside", ParticleSystemTriggerEventType::Outside)
        .Value("Enter", ParticleSystemTriggerEventType::Enter)
        .Value("Exit", ParticleSystemTriggerEventType::Exit);
}

ENGINE_REGISTER_TYPE(TriggerModule) {
    r.Name("engine.render.TriggerModule");
    r.Field("enabled", &TriggerModule::enabled).Field("inside", &TriggerModule::inside);
    r.Field("outside", &TriggerModule::outside).Field("enter", &TriggerModule::enter);
    r.Field("exit", &TriggerModule::exit).Field("radiusScale", &TriggerModule::radiusScale);
    // The one key in this module that differs from its member: content writes "colliders" and the
    // value lands in slots_.
    r.Field("colliders", &TriggerModule::slots_);
}

// Gathers the modules, each authored as a nested record under its own key, such as "main" or
// "colorOverLifetime". Only settings are registered, so live particles are not part of the
// authored data. A new module needs its own registration as well as a field here.
ENGINE_REGISTER_TYPE(ParticleSystem) {
    r.Name("engine.render.ParticleSystem").Base<scene::Component>();
    r.Field("main", &ParticleSystem::main_).Field("emission", &ParticleSystem::emission_);
    r.Field("shape", &ParticleSystem::shape_).Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
    r.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_).Field("collision", &ParticleSystem::collision_);
    r.Field("trigger", &ParticleSystem::trigger_).Field("useAutoRandomSeed", &ParticleSystem::useAutoRandomSeed_);
}

// Writes one animated float into the sprite's colour, or hands the property to the base class. The
// result tells the caller whether the property was taken.
bool SpriteRenderer::SetAnimatedProperty(std::string_view property, float value) {
    // A negative channel means the name is not a channel of "color"; zero is a valid channel,
    // hence the test for at least zero.
    if (const int channel = anim::ColorChannelOf(property, "color"); channel >= 0) {
        // Replaces one channel and keeps the other three, so separate calls for separate channels
        // add up. Setting alpha to 0.5 on opaque white leaves red, green and blue at 1.
        color_ = anim::WithColorChannel(color_, channel, value);
        return true;
    }
    // Without this call, properties handled by Renderer could no longer be animated on a sprite.
    return Renderer::SetAnimatedProperty(property, value);
}

}  // namespace engine::render
