#pragma once
// Values and callback types shared by the games-services layer.

#include <chrono>
#include <functional>
#include <string>

namespace gpg {

enum class AuthOperation : int { SIGN_IN = 1, SIGN_OUT = 2 };
enum class AuthStatus : int { VALID = 1, ERROR_NOT_AUTHORIZED = -1, ERROR_TIMEOUT = -2, ERROR_INTERNAL = -3 };
enum class ResponseStatus : int { VALID = 1, ERROR_NOT_AUTHORIZED = -1, ERROR_TIMEOUT = -2, ERROR_INTERNAL = -3 };
enum class DataSource : int { CACHED = 1, REMOTE = 2 };
enum class LogLevel : int { VERBOSE = 1, INFO = 2, WARNING = 3, ERROR = 4 };

using Timeout = std::chrono::milliseconds;

using OnLogCallback = std::function<void(LogLevel, const std::string&)>;
using OnAuthActionStartedCallback = std::function<void(AuthOperation)>;
using OnAuthActionFinishedCallback = std::function<void(AuthOperation, AuthStatus)>;

// Writes the layer's own messages to the platform log under "GPG".
extern const OnLogCallback DEFAULT_ON_LOG;

}  // namespace gpg
