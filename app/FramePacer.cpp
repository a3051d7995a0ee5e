#include "app/FramePacer.h"

namespace app {

double FramePacer::WaitBeforeFrame(double now, int targetFrameRate) const {
    if (targetFrameRate <= 0 || nextFrameAt < 0) return 0;
    return nextFrameAt > now ? nextFrameAt - now : 0;
}

void FramePacer::FrameStarted(double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        nextFrameAt = -1;
        return;
    }
    const double period = 1.0 / targetFrameRate;
    // On time: the next frame is one period after this one was due. Late by a period or more: one
    // period from now.
    const double due = nextFrameAt < 0 ? now : nextFrameAt;
    nextFrameAt = now - due >= period ? now + period : due + period;
}

}  // namespace app
