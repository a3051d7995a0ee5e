#pragma once
// Where a pin holds pipes apart. Opening it raises OnPinOpened.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"

namespace Sprocklet::Pipes {

class PinHandler : public engine::content::SerializedComponent<PinHandler> {
public:
    // Raised when a pin handler opens (the pipes controller asks for a route update).
    static engine::Event<>& OnPinOpened();
};
ENGINE_DECLARE_TYPE(PinHandler);

}  // namespace Sprocklet::Pipes
