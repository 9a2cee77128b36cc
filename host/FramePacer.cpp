/*
 * Judges from recent swap times whether the display already paces the loop, and sleeps to a
 * running deadline if it does not. swapBegins must come before swapEnds, and endFrame last, as it
 * reads the history they leave.
 */
#include "host/FramePacer.h"

#include <bit>
#include <thread>
#include <utility>

namespace host {

FramePacer::Hooks FramePacer::systemHooks() {
    return {[] { return Clock::now(); }, [](Clock::time_point until) { std::this_thread::sleep_until(until); }};
}

FramePacer::FramePacer(Clock::duration interval, Hooks hooks)
    : interval_(interval), hooks_(std::move(hooks)), deadline_(hooks_.now()) {}

void FramePacer::swapBegins() { swapStart_ = hooks_.now(); }

// A swap that took a quarter of the interval or more waited for the display.
void FramePacer::swapEnds() {
    const bool blocked = hooks_.now() - swapStart_ >= interval_ / 4;
    // Eight bits are kept: a ninth swap pushes the oldest out.
    blockingSwaps_ = ((blockingSwaps_ << 1) | (blocked ? 1u : 0u)) & ((1u << kWindow) - 1);
    if (swapsSeen_ < kWindow) ++swapsSeen_;
}

bool FramePacer::driverPaces() const {
    // Half is enough: four waits in eight swaps count as paced.
    return swapsSeen_ > 0 && 2 * std::popcount(blockingSwaps_) >= swapsSeen_;
}

void FramePacer::endFrame(bool presented) {
    const Clock::time_point now = hooks_.now();
    if (presented && driverPaces()) {
        deadline_ = now;
        return;
    }
    deadline_ += interval_;
    if (deadline_ + interval_ < now) {
        deadline_ = now;
        return;
    }
    if (deadline_ > now) hooks_.sleepUntil(deadline_);
}

}  // namespace host
