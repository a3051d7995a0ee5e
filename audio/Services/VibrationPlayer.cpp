/*
 * Turns haptic requests into platform calls, dropping those that come too soon. A request passes
 * ShouldDrop, plays its transient pattern, closes the shared gate, schedules its reopening and
 * stamps its type's last time. The gate spans all types while the stamps are kept per type, and
 * both must allow a request. For example, a Success 0.03 s after a Selection is dropped by the
 * gate at normal time scale, even if no Success was played before.
 */
#include "audio/Services/VibrationPlayer.h"

#include "engine/core/base/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Tweens.h"

namespace Vexo::Services {

using engine::haptics::HapticFeedback;
using engine::haptics::Haptics;

namespace {
// HapticType None has no pattern; the platform plays nothing for it.
bool ToFeedback(HapticType type, HapticFeedback& feedback) {
    switch (type) {
        case HapticType::Selection:
            feedback = HapticFeedback::Selection;
            return true;
        case HapticType::Success:
            feedback = HapticFeedback::Success;
            return true;
        case HapticType::Warning:
            feedback = HapticFeedback::Warning;
            return true;
        case HapticType::Failure:
            feedback = HapticFeedback::Failure;
            return true;
        case HapticType::LightImpact:
            feedback = HapticFeedback::LightImpact;
            return true;
        case HapticType::MediumImpact:
            feedback = HapticFeedback::MediumImpact;
            return true;
        case HapticType::HeavyImpact:
            feedback = HapticFeedback::HeavyImpact;
            return true;
        case HapticType::None:
            break;
    }
    // feedback stays unset here, so callers must check the result before using it.
    return false;
}

void PlayTransient(HapticType type) {
    HapticFeedback feedback;
    if (ToFeedback(type, feedback)) Haptics::PlayTransient(feedback);
}

int AmplitudeOf(HapticType type) {
    switch (type) {
        case HapticType::Selection:
        case HapticType::LightImpact:
            return Haptics::LightAmplitude;
        case HapticType::MediumImpact:
            return Haptics::MediumAmplitude;
        default:
            // Success, Warning and Failure share the heavy strength with HeavyImpact, and so does
            // None, which thus still vibrates in a timed request though it has no transient.
            return Haptics::HeavyAmplitude;
    }
}
}  // namespace

bool VibrationPlayer::CanPlayVibrationType(HapticType type) const {
    auto last = lastVibrationTime.find(type);
    if (last == lastVibrationTime.end()) return true;
    auto delay = vibrationDelays.find(type);
    // A delay set for the type replaces the default: with 0.2 set, a haptic stamped at 10.0 blocks
    // its type at 10.1 and allows it again from about 10.2.
    const float interval = delay == vibrationDelays.end() ? MinVibrationDelay : delay->second;
    // In float, as the interval is kept: 0.05 s after a haptic is exactly the interval, not just below it.
    return static_cast<float>(engine::Time::RealtimeSinceStartup() - last->second) >= interval;
}

void VibrationPlayer::PlayVibration(HapticType type) {
    if (ShouldDrop(type)) return;
    PlayTransient(type);
    canPlayVibration = false;
    // Scaled time: the wait stretches with the time scale and stands still at 0.
    engine::tween::DelayedCall(
        GetOwner(), MinVibrationDelay, [this] { canPlayVibration = true; }, false);
    lastVibrationTime[type] = engine::Time::RealtimeSinceStartup();
}

void VibrationPlayer::PlayVibration(HapticType type, float time) {
    if (ShouldDrop(type)) return;
    PlayTransient(type);
    canPlayVibration = false;
    Haptics::Vibrate(AmplitudeOf(type), time);
    engine::tween::DelayedCall(
        GetOwner(), time,
        [this] {
            // Until this runs the gate is closed for every type, so a sustained vibration is not
            // interrupted by another request to this player.
            Haptics::Stop();
            canPlayVibration = true;
        },
        true);
    // Stamped at the start, so a vibration longer than its type's interval adds no further wait
    // once the gate reopens.
    lastVibrationTime[type] = engine::Time::RealtimeSinceStartup();
}

void VibrationPlayer::OnUpdate() {
    Haptics::Update();
}

ENGINE_REGISTER_TYPE(VibrationPlayer) {
    r.Name("Vexo.Services.VibrationPlayer").Base<engine::scene::Component>();
}

}  // namespace Vexo::Services
