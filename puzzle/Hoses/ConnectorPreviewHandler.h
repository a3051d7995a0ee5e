#pragma once
// A connector skin shown as a preview: its meshes drawn without the in-game outline, and a connection
// effect it can play (from an animation event or a control).
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Sprocklet::Pipes {

class ConnectorPreviewHandler : public engine::content::SerializedComponent<ConnectorPreviewHandler> {
public:
    engine::scene::Ref<engine::scene::Transform> effectRoot;

    void PlayConnectionEffect();

protected:
    void OnWake() override;
};
ENGINE_DECLARE_TYPE(ConnectorPreviewHandler);

}  // namespace Sprocklet::Pipes
