/*
 * Finds the particle system on the first frame, forces it to loop and restarts it. Until then the
 * reference is unset and Restart does nothing.
 */
#include "ui/UiKit/Helpers/VfxPrewarm.h"

#include "engine/scene/SceneObject.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(VfxPrewarm) {
    r.Name("Modules.UiKit.VfxPrewarm").Base<engine::scene::Component>();
    r.Field("usePrewarm", &VfxPrewarm::usePrewarm);
}

void VfxPrewarm::OnFirstFrame() {
    particle = GetComponent<engine::render::ParticleSystem>();
    auto* system = particle.Get();
    if (!system) return;
    system->Main().loop = true;
    Restart();
}

void VfxPrewarm::Restart() {
    auto* system = particle.Get();
    if (!system) return;
    system->Stop(true, engine::render::ParticleSystemStopBehavior::StopEmittingAndClear);
    system->Clear();
    // The flag is set while the system is stopped and empty, so that the following Play starts
    // with it.
    system->Main().prewarm = usePrewarm;
    system->Play();
}

}  // namespace Modules::UiKit
