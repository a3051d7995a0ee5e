#pragma once
// Layout is lazy: marking a rect transform queues its layout root (the topmost ancestor reached
// through layout groups) and the queue is rebuilt once, just before canvases draw at the end of
// the frame (Canvas::WillRenderCanvases), or at once with ForceRebuildLayoutImmediate. Positions
// and sizes set by layout are valid only after a rebuild. Marks made during a rebuild are ignored.
#include <cstddef>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
    // Rebuilds everything queued (what the end of the frame does).
    static void RebuildPending();
    static std::size_t PendingCount();
    static bool IsRebuilding();
};

}  // namespace engine::ui
