#pragma once
// Value tweens with a shape of their own: punch, shake, jump, Euler rotations and blendable
// relative moves. Each keeps the start captured at start-up and ends exactly on its end value.
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/tween/detail/ValueTween.h"

namespace engine::tween::detail {

// Component-wise helpers over float, Vector2 and Vector3.
template <class T>
T Snap(const T& v) {
    if constexpr (std::is_same_v<T, float>) {
        return std::round(v);
    } else {
        T r = v;
        for (int i = 0; i < static_cast<int>(sizeof(T) / sizeof(float)); ++i) r[i] = std::round(r[i]);
        return r;
    }
}

// Swings about the start towards `punch` and back, `vibrato` half-waves fading to rest;
// `elasticity` (0..1) scales the swings past the start.
template <class T>
class PunchTween final : public ValueTween<T> {
public:
    PunchTween(Owner owner, typename ValueTween<T>::Getter g, typename ValueTween<T>::Setter s, T punch, float duration,
               int vibrato, float elasticity)
        : ValueTween<T>(std::move(owner), std::move(g), std::move(s), punch, duration),
          vibrato_(std::max(vibrato, 1)),
          elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
        this->ease.ease = Ease::Linear;
    }

protected:
    T ValueAt(const Place&, float e) const override {
        float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato_) * e);
        if (wave < 0.f) wave *= elasticity_;
        return this->start_ + this->endValue_ * (wave * (1.f - e));
    }

private:
    int vibrato_;
    float elasticity_;
};

// Random offsets around the start, up to `strength` per axis, about `vibrato` per second, each
// turned by at most `randomness` degrees from the opposite of the one before; back at the start
// at the end of every cycle.
template <class T>
class ShakeTween final : public ValueTween<T> {
public:
    ShakeTween(Owner owner, typename ValueTween<T>::Getter g, typename ValueTween<T>::Setter s, float duration,
               T strength, int vibrato, float randomness, bool snapping, bool fadeOut)
        : ValueTween<T>(std::move(owner), std::move(g), std::move(s), strength, duration), snapping_(snapping) {
        this->ease.ease = Ease::Linear;
        const int count = std::max(2, static_cast<int>(std::lround(std::max(vibrato, 1) * duration)));
        Vector3 dir = Random::OnUnitSphere();
        for (int k = 0; k < count; ++k) {
            const float fade = fadeOut ? 1.f - static_cast<float>(k) / count : 1.f;
            points_.push_back(Vector3::Scale(Flatten(dir), Widen(strength)) * fade);
            const Quaternion turn =
                Quaternion::AngleAxis(Random::Range(-randomness, randomness), Random::OnUnitSphere());
            dir = turn * (dir * -1.f);
        }
        points_.push_back(Vector3::Zero());
    }

protected:
    T ValueAt(const Place&, float e) const override {
        const float x = std::clamp(e, 0.f, 1.f) * static_cast<float>(points_.size() - 1);
        const size_t i = std::min(static_cast<size_t>(x), points_.size() - 2);
        const Vector3 offset = Vector3::LerpUnclamped(points_[i], points_[i + 1], x - static_cast<float>(i));
        const T v = this->start_ + Narrow(offset);
        return snapping_ ? Snap(v) : v;
    }

private:
    // A float shakes along x, a Vector2 in its plane.
    static Vector3 Widen(const T& v) {
        if constexpr (std::is_same_v<T, float>)
            return Vector3(v, 0.f, 0.f);
        else if constexpr (std::is_same_v<T, Vector2>)
            return Vector3(v.x, v.y, 0.f);
        else
            return v;
    }
    static Vector3 Flatten(const Vector3& d) {
        if constexpr (std::is_same_v<T, float>)
            return Vector3(d.x < 0.f ? -1.f : 1.f, 0.f, 0.f);
        else if constexpr (std::is_same_v<T, Vector2>)
            return Vector3(Vector2(d.x, d.y).Normalized(), 0.f);
        else
            return d;
    }
    static T Narrow(const Vector3& v) {
        if constexpr (std::is_same_v<T, float>)
            return v.x;
        else if constexpr (std::is_same_v<T, Vector2>)
            return Vector2(v.x, v.y);
        else
            return v;
    }

    std::vector<Vector3> points_;
    bool snapping_;
};

// Moves to the end on the ease while hopping `jumps` times `power` high (an arc per hop, on
// linear time).
class JumpTween final : public ValueTween<Vector3> {
public:
    JumpTween(Owner owner, Getter g, Setter s, Vector3 end, float power, int jumps, float duration)
        : ValueTween<Vector3>(std::move(owner), std::move(g), std::move(s), end, duration),
          power_(power),
          jumps_(std::max(jumps, 1)) {}

protected:
    Vector3 ValueAt(const Place& p, float e) const override {
        Vector3 v = ValueTween<Vector3>::ValueAt(p, e);
        const float hops = std::clamp(p.t, 0.f, 1.f) * static_cast<float>(jumps_);
        const float s = hops - std::floor(hops);
        if (p.t < 1.f) v.y += power_ * 4.f * s * (1.f - s);
        return v;
    }

private:
    float power_;
    int jumps_;
};

// A rotation towards Euler angles (degrees) in one of the rotate modes, through a quaternion
// getter and setter.
class EulerRotationTween final : public ValueTween<Quaternion> {
public:
    EulerRotationTween(Owner owner, Getter g, Setter s, Vector3 endEuler, float duration, RotateMode mode)
        : ValueTween<Quaternion>(std::move(owner), std::move(g), std::move(s), Quaternion::Identity(), duration),
          endEuler_(endEuler),
          mode_(mode) {}

protected:
    void Startup() override {
        start_ = getter_();
        startEuler_ = start_.EulerAngles();
        const Vector3 target = isRelative ? startEuler_ + endEuler_ : endEuler_;
        switch (mode_) {
            case RotateMode::Shortest:
                change_ =
                    Vector3(Mathf::DeltaAngle(startEuler_.x, target.x), Mathf::DeltaAngle(startEuler_.y, target.y),
                            Mathf::DeltaAngle(startEuler_.z, target.z));
                break;
            case RotateMode::Beyond360:
                change_ = isRelative ? endEuler_ : target - startEuler_;
                break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                change_ = endEuler_;
                break;
        }
    }
    Quaternion ValueAt(const Place& p, float e) const override {
        const float amount = e + (loopType == LoopType::Incremental ? static_cast<float>(p.cycle) : 0.f);
        const Vector3 turned = change_ * amount;
        switch (mode_) {
            case RotateMode::WorldAxisAdd:
                return Quaternion::Euler(turned) * start_;
            case RotateMode::LocalAxisAdd:
                return start_ * Quaternion::Euler(turned);
            default:
                return Quaternion::Euler(startEuler_ + turned);
        }
    }

private:
    Vector3 endEuler_;
    RotateMode mode_;
    Vector3 startEuler_;
    Vector3 change_;
};

// Adds its progress to whatever the value is now, so several such tweens on one value sum up.
template <class T>
class BlendableTween final : public ValueTween<T> {
public:
    using ValueTween<T>::ValueTween;

protected:
    void Startup() override { applied_ = T{}; }
    bool Advance(double time) override {
        this->elapsed = time;
        Render(time, time, false);
        return true;
    }
    void Render(double, double time, bool) override {
        const Place p = this->PlaceAt(time);
        T offset = this->endValue_ * Evaluate(this->ease, p.t);
        if (this->loopType == LoopType::Incremental) offset = offset + this->endValue_ * static_cast<float>(p.cycle);
        this->setter_(this->getter_() + (offset - applied_));
        applied_ = offset;
    }

private:
    T applied_{};
};

}  // namespace engine::tween::detail
