#pragma once
// Decodes image files on a thread of its own, in the order they were asked for, so the frame
// loop does not wait for a decoder. A decode is premultiplied: a JPEG and a PNG marked so (the
// generated assets) already are; any other file gets the pass here. Each finished decode is
// kept until it is taken. Safe to call from any thread.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/renderer/Image.h"

namespace engine {

class ImageLoader {
public:
    static ImageLoader& shared();

    ImageLoader() = default;
    ~ImageLoader();  // waits for the decode in progress
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    // Queues the file unless it is queued, being decoded, or decoded and not taken yet.
    void request(const std::string& path);
    // Whether the file is queued, being decoded, or decoded and not taken yet.
    bool isPending(const std::string& path) const;

    struct Result {
        std::string path;
        std::optional<Image> image;  // empty when the file could not be read or decoded
    };
    // The oldest finished decode, without waiting; nothing when none has finished.
    std::optional<Result> takeFinished();
    // The file's decode, waiting for it while it is queued or running; nothing (at once)
    // when it is not pending.
    std::optional<Result> take(const std::string& path);

    // Forgets every queued and finished decode, after waiting for the running one.
    void clear();

private:
    void run();
    void startThread();
    bool pendingLocked(const std::string& path) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::string running_;  // empty while idle
    std::deque<Result> finished_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
