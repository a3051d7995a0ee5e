#pragma once
// Work handed to the drawing backend outside a camera's frame: command buffers executed once.
// The queue belongs to the run (a fresh test world starts empty); a backend takes what waits.
#include <memory>
#include <vector>

#include "engine/render/CommandBuffer.h"

namespace engine::render {

class Graphics {
public:
    // Queues a copy of the buffer's current commands for one execution.
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // The queued executions, oldest first, handed over to the caller (the backend).
    static std::vector<CommandBuffer> TakeExecutedBuffers();
    static size_t PendingExecutions();
};

}  // namespace engine::render
