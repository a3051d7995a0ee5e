/*
 * Stores the flow state and schedules the key's flight for the moment the liquid has covered half
 * the pipe.
 */
#include "puzzle/Pipes/KeyPipe.h"

#include "engine/tween/Tweens.h"
#include "puzzle/Host/ILevelKey.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

void KeyPipe::SetHasActiveWaterFlow(bool value) {
    hasActiveWaterFlow = value;
    if (!levelKey) return;
    auto data = Sprocklet::Data::DataHub::Instance()->PipesData();
    // Length 4 at speed 2 gives 4 * 0.5 / 2 = 1 s.
    const float speed = data && data->WaterSpeed() > 0.f ? data->WaterSpeed() : 2.f;
    Ref<engine::scene::SceneObject> key = levelKey;
    engine::tween::DelayedCall(
        GetOwner(), Length() * 0.5f / speed,
        [key] {
            // The handle is resolved again when the call fires, since the key object may have been
            // destroyed during the delay.
            if (engine::scene::SceneObject* o = key.Get())
                if (auto* k = o->GetComponent<ILevelKey>()) k->Fly();
        },
        true);
}

ENGINE_REGISTER_TYPE(KeyPipe) {
    r.Name("Sprocklet.Pipes.KeyPipe").Base<Pipe>();
    r.Field("levelKey", &KeyPipe::levelKey);
}

}  // namespace Sprocklet::Pipes
