/*
 * Gives the connector height of a hose skin: its own value when the custom flag is set, otherwise
 * the shared default from the hose data. A connectorHeight without the flag has no effect.
 */
#include "puzzle/Hoses/HoseConnectorMesh.h"

#include "services/Data/Hose/HoseData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

float HoseConnectorMesh::ConnectorHeight() const {
    if (shouldUseCustomHeight) return connectorHeight;
    return Sprocklet::Data::DataHub::Instance()->HoseData()->ConnectorDefaultHeight();
}

ENGINE_REGISTER_TYPE(HoseConnectorMesh) {
    r.Name("Sprocklet.Pipes.HoseConnectorMesh").Base<engine::scene::Component>();
    r.Field("shouldUseCustomHeight", &HoseConnectorMesh::shouldUseCustomHeight)
        .Field("connectorHeight", &HoseConnectorMesh::connectorHeight);
}

}  // namespace Sprocklet::Pipes
