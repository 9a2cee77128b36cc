#pragma once
// Stand-in for the Android log: tagged, prioritised lines, to stderr by default.
// Tests install a sink to capture lines; the sink is called under a lock, from any thread.

#include <cstdarg>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogPriority : int { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

using LogSink = std::function<void(LogPriority, std::string_view tag, std::string_view message)>;

void logWrite(LogPriority priority, const char* tag, const char* text);
void logPrint(LogPriority priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
void logPrintV(LogPriority priority, const char* tag, const char* format, va_list args);

// Replaces the sink (an empty function restores stderr); returns the previous one.
LogSink setLogSink(LogSink sink);

// Captures every line written while it lives; restores the previous sink on destruction.
class LogCapture {
public:
    struct Line {
        LogPriority priority;
        std::string tag;
        std::string message;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    bool contains(std::string_view fragment) const;

private:
    struct State;
    std::shared_ptr<State> state_;
    LogSink previous_;
};

}  // namespace platform
