#pragma once
// The eight entry kinds of a dynamic element. Each remembers its target's value when it is built (the
// captured end) and runs between it and the entry's settings end: the captured end for Target and the
// settings end for Start, swapped when the entry is inverted. A missing target is logged and animates
// nothing.
#include <memory>

#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit/Tweens/IAnimationTween.h"

namespace Modules::UiKit {

template <class T>
class AnimationTweenOf : public IAnimationTween {
public:
    engine::tween::Tween Animate(AnimationTargetValueType v) override;
    void ForceSetTargetValue(AnimationTargetValueType v) override;

protected:
    explicit AnimationTweenOf(const TweenSettings& s) : settings(s) {}
    // Reads the captured end; false when the target cannot be animated.
    void Capture();
    T EndFor(AnimationTargetValueType v) const {
        const bool useCaptured = !settings.inverted != (v == AnimationTargetValueType::Start);
        return useCaptured ? captured : SettingsEnd();
    }

    virtual bool Read(T& value) const = 0;
    virtual void Write(const T& value) = 0;
    virtual engine::tween::Tween Start(const T& end) = 0;
    virtual T SettingsEnd() const = 0;

    TweenSettings settings;
    T captured{};
    bool hasTarget = false;
};

class MoveAnimationTween : public AnimationTweenOf<engine::Vector3> {
public:
    explicit MoveAnimationTween(const TweenSettings& s);

protected:
    bool Read(engine::Vector3& value) const override;
    void Write(const engine::Vector3& value) override;
    engine::tween::Tween Start(const engine::Vector3& end) override;
    engine::Vector3 SettingsEnd() const override { return settings.vectorValue; }
};

class LocalMoveAnimationTween : public AnimationTweenOf<engine::Vector3> {
public:
    explicit LocalMoveAnimationTween(const TweenSettings& s);

protected:
    bool Read(engine::Vector3& value) const override;
    void Write(const engine::Vector3& value) override;
    engine::tween::Tween Start(const engine::Vector3& end) override;
    engine::Vector3 SettingsEnd() const override { return settings.vectorValue; }
};

class AnchoredMoveAnimationTween : public AnimationTweenOf<engine::Vector2> {
public:
    explicit AnchoredMoveAnimationTween(const TweenSettings& s);

protected:
    bool Read(engine::Vector2& value) const override;
    void Write(const engine::Vector2& value) override;
    engine::tween::Tween Start(const engine::Vector2& end) override;
    engine::Vector2 SettingsEnd() const override { return {settings.vectorValue.x, settings.vectorValue.y}; }
};

class RotateAnimationTween : public AnimationTweenOf<engine::Vector3> {
public:
    explicit RotateAnimationTween(const TweenSettings& s);

protected:
    bool Read(engine::Vector3& value) const override;
    void Write(const engine::Vector3& value) override;
    engine::tween::Tween Start(const engine::Vector3& end) override;
    engine::Vector3 SettingsEnd() const override { return settings.vectorValue; }
};

class LocalRotateAnimationTween : public AnimationTweenOf<engine::Vector3> {
public:
    explicit LocalRotateAnimationTween(const TweenSettings& s);

protected:
    bool Read(engine::Vector3& value) const override;
    void Write(const engine::Vector3& value) override;
    engine::tween::Tween Start(const engine::Vector3& end) override;
    engine::Vector3 SettingsEnd() const override { return settings.vectorValue; }
};

class ScaleAnimationTween : public AnimationTweenOf<engine::Vector3> {
public:
    explicit ScaleAnimationTween(const TweenSettings& s);

protected:
    bool Read(engine::Vector3& value) const override;
    void Write(const engine::Vector3& value) override;
    engine::tween::Tween Start(const engine::Vector3& end) override;
    engine::Vector3 SettingsEnd() const override { return settings.vectorValue; }
};

// Also refuses input on the group while it fades, and takes it again when the fade completes.
class FadeAnimationTween : public AnimationTweenOf<float> {
public:
    explicit FadeAnimationTween(const TweenSettings& s);

protected:
    bool Read(float& value) const override;
    void Write(const float& value) override;
    engine::tween::Tween Start(const float& end) override;
    float SettingsEnd() const override { return settings.floatValue; }
};

class ColorAnimationTween : public AnimationTweenOf<engine::Color> {
public:
    explicit ColorAnimationTween(const TweenSettings& s);

protected:
    bool Read(engine::Color& value) const override;
    void Write(const engine::Color& value) override;
    engine::tween::Tween Start(const engine::Color& end) override;
    engine::Color SettingsEnd() const override { return settings.colorValue; }
};

// The kind the entry's type names, with its end captured now.
std::unique_ptr<IAnimationTween> CreateAnimationTween(const TweenSettings& settings);

}  // namespace Modules::UiKit
