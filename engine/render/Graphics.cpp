/*
 * Keeps a first-in, first-out queue of command buffers between the code that submits them and the
 * backend that drains it.
 */
#include "engine/render/Graphics.h"

#include "engine/core/base/FrameHooks.h"

namespace engine::render {

namespace {
struct ExecutionQueue {
    std::vector<CommandBuffer> pending;
};
}  // namespace

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    Systems::Get<ExecutionQueue>().pending.push_back(buffer);
}

std::vector<CommandBuffer> Graphics::TakeExecutedBuffers() {
    std::vector<CommandBuffer> out;
    // Swapping with an empty vector empties the queue without copying, so no buffer is handed out
    // twice.
    out.swap(Systems::Get<ExecutionQueue>().pending);
    return out;
}

size_t Graphics::PendingExecutions() {
    const ExecutionQueue* q = Systems::TryGet<ExecutionQueue>();
    return q ? q->pending.size() : 0;
}

}  // namespace engine::render
