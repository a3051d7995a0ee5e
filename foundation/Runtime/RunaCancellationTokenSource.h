#pragma once
// The package's own name for the platform's cancellation token source; it adds nothing to it.
#include "engine/platform/tasks/CancellationToken.h"

namespace Modules::General::HelperClasses {

class RunaCancellationTokenSource : public engine::platform::CancellationTokenSource {
public:
    using engine::platform::CancellationTokenSource::CancellationTokenSource;
};

}  // namespace Modules::General::HelperClasses
