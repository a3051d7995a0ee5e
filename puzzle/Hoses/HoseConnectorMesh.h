#pragma once
// The height of a connector skin's mesh, read when a hose end plugs in.
#include "engine/content/SerializedComponent.h"

namespace Sprocklet::Pipes {

class HoseConnectorMesh : public engine::content::SerializedComponent<HoseConnectorMesh> {
public:
    bool shouldUseCustomHeight = false;
    float connectorHeight = 0.4f;

    // The custom height, else the hose data's default.
    float ConnectorHeight() const;
};
ENGINE_DECLARE_TYPE(HoseConnectorMesh);

}  // namespace Sprocklet::Pipes
