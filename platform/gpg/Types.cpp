#include "platform/gpg/Types.h"

#include "platform/log/AndroidLog.h"

namespace gpg {
namespace {

platform::LogPriority priorityOf(LogLevel level) {
    switch (level) {
        case LogLevel::VERBOSE: return platform::LogPriority::Verbose;
        case LogLevel::INFO: return platform::LogPriority::Info;
        case LogLevel::WARNING: return platform::LogPriority::Warn;
        case LogLevel::ERROR: return platform::LogPriority::Error;
    }
    return platform::LogPriority::Info;
}

}  // namespace

const OnLogCallback DEFAULT_ON_LOG = [](LogLevel level, const std::string& message) {
    platform::logWrite(priorityOf(level), "GPG", message.c_str());
};

}  // namespace gpg
