#pragma once
// The rewarded buttons' late secondary choice: the part is hidden at once and, after `delay` seconds
// of scaled time (a one-shot scheduler task owned by the button), shown and faded in over `delay`.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Vexo::Gui::DelayedPartFade {

void ShowWithFade(engine::scene::Component& button, engine::scene::SceneObject* part, float delay);
// Active with its group at about full alpha: a reset leaves such a part alone.
bool IsShown(const engine::scene::SceneObject* part);

}  // namespace Vexo::Gui::DelayedPartFade
