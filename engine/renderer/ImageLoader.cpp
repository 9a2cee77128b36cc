/*
 * Moves each path from a queue through a single worker thread into a list of finished results,
 * which callers collect in order or by name. One mutex guards all three stages, and the decode
 * itself runs with it released, so requests and polls need not wait for a decoder. The worker and
 * blocked callers share one condition variable, so a change wakes all of them and each rechecks
 * its own condition.
 */
#include "engine/renderer/ImageLoader.h"

#include <algorithm>

namespace engine {

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader;
    return loader;
}

ImageLoader::ImageLoader(size_t lookAhead) : lookAhead_(std::max<size_t>(lookAhead, 1)) {}

ImageLoader::~ImageLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ImageLoader::request(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (pendingLocked(path)) return;
        queue_.push_back(path);
        // Started under the lock, so two first requests at once cannot both create the thread.
        startThread();
    }
    changed_.notify_all();
}

bool ImageLoader::isPending(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return pendingLocked(path);
}

bool ImageLoader::pendingLocked(const std::string& path) const {
    if (running_ == path) return true;
    if (std::find(queue_.begin(), queue_.end(), path) != queue_.end()) return true;
    return std::any_of(finished_.begin(), finished_.end(), [&](const Result& r) { return r.path == path; });
}

std::optional<ImageLoader::Result> ImageLoader::takeFinished() {
    std::optional<Result> result;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return std::nullopt;
        result = std::move(finished_.front());
        finished_.pop_front();
    }
    changed_.notify_all();  // room for the next decode
    return result;
}

std::optional<ImageLoader::Result> ImageLoader::take(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (!pendingLocked(path)) return std::nullopt;
    // A file still queued behind others goes first.
    if (const auto queued = std::find(queue_.begin(), queue_.end(), path); queued != queue_.end()) {
        queue_.erase(queued);
        queue_.push_front(path);
    }
    const auto done = [&] {
        return std::find_if(finished_.begin(), finished_.end(), [&](const Result& r) { return r.path == path; });
    };
    // Counting this taker lets the worker pass a full look-ahead. With a look-ahead of 1, A
    // finished and B, C queued, take(C) reorders the queue to C, B; C is decoded beside the
    // untaken A, and B waits again.
    ++takers_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return done() != finished_.end(); });
    --takers_;
    const auto it = done();
    Result result = std::move(*it);
    finished_.erase(it);
    lock.unlock();
    changed_.notify_all();
    return result;
}

void ImageLoader::clear() {
    std::unique_lock lock(mutex_);
    queue_.clear();
    // Waiting releases the mutex so the worker can store its result; the finished list is emptied
    // only afterwards, so that late result goes too.
    changed_.wait(lock, [&] { return running_.empty(); });
    finished_.clear();
}

size_t ImageLoader::finishedCount() const {
    std::lock_guard lock(mutex_);
    return finished_.size();
}

void ImageLoader::waitUntilPaused() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return running_.empty() && !mayDecodeLocked(); });
}

// A waiting take has moved its file to the front of the queue; it is decoded whatever waits.
bool ImageLoader::mayDecodeLocked() const {
    return !queue_.empty() && (finished_.size() < lookAhead_ || takers_ > 0);
}

void ImageLoader::startThread() {
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void ImageLoader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || mayDecodeLocked(); });
        if (stopping_) return;
        running_ = std::move(queue_.front());
        queue_.pop_front();
        const std::string path = running_;
        lock.unlock();
        std::optional<Image> image = Image::fromFile(path);
        if (image) image->premultiplyAlpha();
        lock.lock();
        // A failed decode is stored as well, or a take waiting for it would never wake. Storing it
        // and clearing the running path under one lock leaves no moment when the file seems not
        // pending.
        finished_.push_back({path, std::move(image)});
        running_.clear();
        changed_.notify_all();
    }
}

}  // namespace engine
