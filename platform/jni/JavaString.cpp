/*
 * Moves text across the JNI boundary, converting through toModifiedUtf8 on the way in and
 * fromModifiedUtf8 on the way out. When a JNI call yields null, the exception it left is cleared
 * here, so callers meet only a null or empty result.
 */
#include "platform/jni/JavaString.h"

#include "platform/jni/JavaGlue.h"
#include "platform/jni/ModifiedUtf8.h"

namespace platform::jni {

JavaString::JavaString(JNIEnv* env, std::string_view utf8) : env_(env), string_(nullptr) {
    if (!env_) return;
    string_ = env_->NewStringUTF(toModifiedUtf8(utf8).c_str());
    if (!string_) clearPendingException(env_, "NewStringUTF");
}

JavaString::JavaString(JNIEnv* env, const char* utf8) : JavaString(env, std::string_view(utf8 ? utf8 : "")) {}

// release() empties other, so only one of the two objects deletes the local reference.
JavaString::JavaString(JavaString&& other) noexcept : env_(other.env_), string_(other.release()) {}

JavaString::~JavaString() {
    if (env_ && string_) env_->DeleteLocalRef(string_);
}

jstring JavaString::release() {
    jstring s = string_;
    string_ = nullptr;
    return s;
}

std::string stringFromJava(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        clearPendingException(env, "GetStringUTFChars");
        return {};
    }
    const jsize length = env->GetStringUTFLength(text);
    std::string result = fromModifiedUtf8(std::string_view(chars, static_cast<std::size_t>(length)));
    // The characters belong to the VM until this call, so the conversion has to copy them first.
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace platform::jni
