#pragma once
// Change tracking of what the running scene draws. Whatever alters it marks the frame: a
// node's geometry, colour, opacity, visibility, z-order or children, a sprite's image or
// flip, a progress bar, a label's text, a texture upload, the view's size, a scene change, a
// touch. The Director takes the mark when it draws; a host that presents only changed frames
// has it skip the others (Director::setSkipsUnchangedFrames).
//
// A node hidden by itself or an ancestor marks nothing; a node outside any tree marks (it
// may be a progress timer's sprite, drawn without a parent).
//
// Marking is one relaxed store, cheap enough for every setter; it may come from any thread.

#include <atomic>

namespace engine {

class FrameChange {
public:
    static void mark() { changed_.store(true, std::memory_order_relaxed); }
    static bool isMarked() { return changed_.load(std::memory_order_relaxed); }
    // Whether the frame was marked; clears the mark.
    static bool take() { return changed_.exchange(false, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> changed_{true};
};

}  // namespace engine
