#pragma once
// Holds the window loop to the engine's target frame rate (`engine::Time::TargetFrameRate`): a frame
// starts no sooner than one period after the one before. A loop that falls behind starts over from
// now rather than running a burst of frames to catch up. A target of 0 or less runs unpaced. Headless
// runs step their fixed virtual time and are never paced.

namespace app {

class FramePacer {
public:
    // Real seconds to wait at real time `now` before the next frame may start (0 when it is due).
    double WaitBeforeFrame(double now, int targetFrameRate) const;
    // Marks a frame started at real time `now`.
    void FrameStarted(double now, int targetFrameRate);

private:
    double nextFrameAt = -1;
};

}  // namespace app
