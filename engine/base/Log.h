#pragma once
// The engine's printf-style log; lines go to the platform log under the tag "engine",
// so a platform::LogCapture sees them too.

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
