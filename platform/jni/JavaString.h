#pragma once
// Texts crossing into and out of Java: UTF-8 on our side, modified UTF-8 at the JNI calls.

#include <jni.h>

#include <string>
#include <string_view>

namespace platform::jni {

// A new local Java string made from UTF-8 text (null reads as empty), deleted on destruction
// unless released. get() is null only when the VM could not make the string.
class JavaString {
public:
    JavaString(JNIEnv* env, std::string_view utf8);
    JavaString(JNIEnv* env, const char* utf8);
    ~JavaString();
    JavaString(JavaString&& other) noexcept;
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;
    JavaString& operator=(JavaString&&) = delete;

    jstring get() const { return string_; }
    // Hands the local reference to the caller (to return it to Java).
    jstring release();

private:
    JNIEnv* env_;
    jstring string_;
};

// The UTF-8 text of a Java string; a null string, or one that cannot be read, is empty.
std::string stringFromJava(JNIEnv* env, jstring text);

}  // namespace platform::jni
