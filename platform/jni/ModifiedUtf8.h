#pragma once
// Conversion between standard UTF-8 and the JVM's modified UTF-8, in which NUL is the
// two bytes C0 80 and a supplementary character is a surrogate pair of three bytes each.
// Malformed input never fails: each bad sequence becomes U+FFFD, so the result is valid.

#include <string>
#include <string_view>

namespace platform::jni {

std::string toModifiedUtf8(std::string_view utf8);
std::string fromModifiedUtf8(std::string_view modified);

}  // namespace platform::jni
