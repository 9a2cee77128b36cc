#pragma once
// Whether a frame ends with the texture uploads: a frame busy with its own work (a loading
// stage, say) leaves them to the next one, so the two never add up in one frame; but never two
// frames in a row, so uploads go on however busy the frames are.

#include <chrono>

namespace engine {

class UploadPacer {
public:
    explicit UploadPacer(std::chrono::nanoseconds busy) : busy_(busy) {}

    // Called once a frame with the time its own work took.
    bool uploadsAfter(std::chrono::nanoseconds frameWork) {
        if (frameWork > busy_ && !deferred_) {
            deferred_ = true;
            return false;
        }
        deferred_ = false;
        return true;
    }

private:
    std::chrono::nanoseconds busy_;
    bool deferred_ = false;  // the last frame left its uploads
};

}  // namespace engine
