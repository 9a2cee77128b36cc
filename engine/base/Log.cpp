/*
 * Collects the variable arguments into a va_list and passes them on at Info priority.
 */
#include "engine/base/Log.h"

#include <cstdarg>

#include "platform/log/AndroidLog.h"

namespace engine {

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    platform::logPrintV(platform::LogPriority::Info, "engine", format, args);
    va_end(args);
}

}  // namespace engine
