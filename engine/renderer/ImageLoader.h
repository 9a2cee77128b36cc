#pragma once
// Decodes image files on a thread of its own, in the order they were asked for, so the frame
// loop does not wait for a decoder. A decode is premultiplied: a JPEG and a PNG marked so (the
// generated assets) already are; any other file gets the pass here. Each finished decode is
// kept until it is taken. The thread keeps only a few decodes ahead of the taker: the next one
// starts while fewer than the look-ahead wait untaken (a take that waits for a file decodes it
// regardless), so a frame loop that takes one a frame never has a launch's worth of decoded
// images in memory at once. Safe to call from any thread.

#include <condition_variable>
#include <cstddef>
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

    // lookAhead: the most finished decodes kept waiting before the thread pauses (at least 1).
    explicit ImageLoader(size_t lookAhead = 1);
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

    // Finished decodes waiting to be taken.
    size_t finishedCount() const;
    // Waits until the thread can do nothing more before a take: no decode is running and the
    // queue is empty or the look-ahead is full.
    void waitUntilPaused() const;

private:
    void run();
    void startThread();
    bool pendingLocked(const std::string& path) const;
    bool mayDecodeLocked() const;

    const size_t lookAhead_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<std::string> queue_;
    std::string running_;  // empty while idle
    std::deque<Result> finished_;
    int takers_ = 0;  // takes waiting for a file of their own
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
