#pragma once
// Tweens of a scene Transform: moves, rotations, scales and effects. Each is bound to the
// transform's object (it dies silently with it) and has the transform as its target, so
// Kill(&transform) stops them all.
#include "engine/scene/Transform.h"
#include "engine/tween/Effects.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

// World position.
Tween Move(scene::Transform& t, Vector3 end, float duration);
Tween MoveX(scene::Transform& t, float endX, float duration);
Tween MoveY(scene::Transform& t, float endY, float duration);
Tween LocalMove(scene::Transform& t, Vector3 end, float duration);
Tween LocalMoveY(scene::Transform& t, float endY, float duration);
// Adds `by` to the world or local position; several at once sum up.
Tween BlendableMoveBy(scene::Transform& t, Vector3 by, float duration);
Tween BlendableLocalMoveBy(scene::Transform& t, Vector3 by, float duration);

// Towards Euler angles (degrees) in a rotate mode, or to a rotation the short way.
Tween Rotate(scene::Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(scene::Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Shortest);
Tween RotateQuaternion(scene::Transform& t, Quaternion end, float duration);
Tween LocalRotateQuaternion(scene::Transform& t, Quaternion end, float duration);

// Local scale.
Tween Scale(scene::Transform& t, float end, float duration);
Tween Scale(scene::Transform& t, Vector3 end, float duration);
Tween ScaleY(scene::Transform& t, float endY, float duration);

// Effects on the local pose (see Effects.h for the parameters).
Tween PunchScale(scene::Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween PunchPosition(scene::Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween ShakePosition(scene::Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                    bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(scene::Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.f,
                    bool fadeOut = true);
// World position, hopping along y.
Tween Jump(scene::Transform& t, Vector3 end, float power, int jumps, float duration);
Tween LocalJump(scene::Transform& t, Vector3 end, float power, int jumps, float duration);

}  // namespace engine::tween
