// A frame's busy time runs from when the loop went on after the previous
// frame (after any sleep) to the end of this frame's present; with vsync in
// effect it is close to a refresh period however little the frame drew, and
// most of the present is spent idle. A software rasterizer's present can take
// as long, but busy: the interval alone would take it for vsync. Once
// presents are seen not to wait, the pacer sleeps for good: a paced loop can
// no longer tell vsync from its own sleeping.
#include "shell/frame_pacer.h"

namespace {
constexpr int kUnknownRefreshHz = 60;
}

FramePacer::FramePacer(int refreshHz, bool presentsCanWait)
    : refreshHz_(refreshHz > 0 ? refreshHz : kUnknownRefreshHz), period_(1.0 / refreshHz_) {
    if (!presentsCanWait) {
        vsync_ = false;
        measured_ = true;
        changed_ = true;
    }
}

bool FramePacer::takeChange() {
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

double FramePacer::frameDone(double now, bool presented, PresentCost cost) {
    if (presented && vsync_ && resume_ >= 0.0) {
        const double busy = now - resume_;
        const double idle = cost.wall - cost.cpu;
        busy_ += busy;
        waited_ += idle > 0.0 ? idle : 0.0;
        const bool waited = busy >= 0.75 * period_ && idle >= 0.5 * cost.wall && idle >= 0.1 * period_;
        if (!waited) ++fast_;
        if (++counted_ == kStretch) {
            const bool vsync = 2 * fast_ <= kStretch;
            changed_ = changed_ || !measured_ || vsync != vsync_;
            vsync_ = vsync;
            measured_ = true;
            measuredInterval_ = busy_ / kStretch;
            measuredWait_ = waited_ / kStretch;
            counted_ = 0;
            fast_ = 0;
            busy_ = 0.0;
            waited_ = 0.0;
        }
    }
    const bool pace = !vsync_ || !presented;
    if (!pace) {
        pacedLast_ = false;
        resume_ = now;
        return now;
    }
    // Due one period after the last paced frame; a loop that fell behind
    // starts afresh from now instead of hurrying to catch up.
    deadline_ = pacedLast_ ? deadline_ + period_ : now;
    if (deadline_ < now - period_) deadline_ = now;
    pacedLast_ = true;
    resume_ = deadline_ > now ? deadline_ : now;
    return resume_;
}
