/*
 * Sends each log line to the installed sink, or to stderr when there is none. The printf-style
 * calls format first and then pass through logWrite, where one mutex guards both the sink and the
 * writing. LogCapture is itself a sink: it swaps itself in through setLogSink and puts the
 * previous one back when destroyed.
 */
#include "platform/log/AndroidLog.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

char priorityLetter(LogPriority p) {
    switch (p) {
        case LogPriority::Verbose: return 'V';
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warn: return 'W';
        case LogPriority::Error: return 'E';
        case LogPriority::Fatal: return 'F';
    }
    return '?';
}

}  // namespace

void logWrite(LogPriority priority, const char* tag, const char* text) {
    const char* t = tag ? tag : "";
    const char* m = text ? text : "";
    // Held while the sink runs, and not recursive: a sink must neither log nor call setLogSink
    // itself.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(priority, t, m);
        return;
    }
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), t, m);
}

void logPrintV(LogPriority priority, const char* tag, const char* format, va_list args) {
    char buffer[1024];
    // Text beyond 1023 characters is cut off; the result is still terminated.
    std::vsnprintf(buffer, sizeof buffer, format ? format : "", args);
    logWrite(priority, tag, buffer);
}

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logPrintV(priority, tag, format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    // The lambda shares ownership of the state, so the lines stay valid for as long as any holder
    // keeps the sink.
    previous_ = setLogSink([state = state_](LogPriority p, std::string_view tag, std::string_view message) {
        std::lock_guard lock(state->mutex);
        state->lines.push_back({p, std::string(tag), std::string(message)});
    });
}

// Nested captures have to end in reverse order, since each one restores the sink it found at its
// start.
LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(std::string_view fragment) const {
    std::lock_guard lock(state_->mutex);
    for (const Line& line : state_->lines)
        if (line.message.find(fragment) != std::string::npos || line.tag.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace platform
