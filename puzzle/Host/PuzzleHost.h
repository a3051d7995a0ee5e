#pragma once
// Finds the puzzle's host in the services hub's container.
#include <memory>

#include "puzzle/Host/IPuzzleHost.h"

namespace Sprocklet::Pipes {

class PuzzleHost {
public:
    // The registered host, or null (outside a level run, or in a test that registered none).
    static std::shared_ptr<IPuzzleHost> Get();
};

}  // namespace Sprocklet::Pipes
