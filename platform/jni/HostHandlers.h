#pragma once
// Native stand-ins for Java methods, consulted by calls into Java when there is no VM:
// the desktop host registers one for each activity method it can play itself.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform::jni {

// One argument of a call, in the Java method's order: an int or a UTF-8 text.
using HostArg = std::variant<int, std::string>;
// Answers the call; the result is the boolean a boolean method returns (ignored for void).
using HostHandler = std::function<bool(std::span<const HostArg> args)>;

// Registers the stand-in for the Java method of that name; an empty handler removes it.
void setHostHandler(std::string_view method, HostHandler handler);

// Runs the stand-in for method, or answers nothing when none is registered.
std::optional<bool> callHostHandler(std::string_view method, std::span<const HostArg> args);

}  // namespace platform::jni
