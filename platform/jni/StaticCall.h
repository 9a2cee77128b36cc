#pragma once
// Calls of static Java methods with int and text arguments, as one statement:
// the method is looked up, each text becomes a Java string for the call, a pending
// exception afterwards is cleared and logged (a boolean call then answers false).
// Without a VM the call goes to the host's stand-in, if any, and is otherwise a no-op.

#include <array>
#include <string>
#include <tuple>
#include <type_traits>

#include "platform/jni/HostHandlers.h"
#include "platform/jni/JavaGlue.h"
#include "platform/jni/JavaString.h"

namespace platform::jni {

template <typename T>
concept CallArg = std::is_same_v<T, int> || std::is_same_v<T, const char*>;

namespace detail {

inline HostArg toHostArg(int value) { return value; }
inline HostArg toHostArg(const char* text) { return std::string(text ? text : ""); }

inline jint toJava(JNIEnv*, int value) { return value; }
inline jstring toJava(JNIEnv*, const JavaString& text) { return text.get(); }

// A Java string for each text argument, kept alive for the call; ints pass through.
inline int holdArg(JNIEnv*, int value) { return value; }
inline JavaString holdArg(JNIEnv* env, const char* text) { return JavaString(env, text); }

template <typename Result, typename... Args>
Result callStatic(const char* className, const char* method, const char* signature, Args... args) {
    StaticMethod found = findStaticMethod(className, method, signature);
    if (!found) {
        if (hasJavaVM()) return Result();
        const std::array<HostArg, sizeof...(Args)> hostArgs{toHostArg(args)...};
        const bool answer = callHostHandler(method, hostArgs).value_or(false);
        if constexpr (std::is_same_v<Result, bool>) return answer;
        return Result();
    }
    JNIEnv* env = found.env();
    // Braced initialisation makes the Java strings in argument order.
    const std::tuple<decltype(holdArg(env, args))...> held{holdArg(env, args)...};
    const auto invoke = [&](const auto&... javaArgs) {
        if constexpr (std::is_same_v<Result, bool>) {
            return env->CallStaticBooleanMethod(found.classRef(), found.id(), toJava(env, javaArgs)...) != JNI_FALSE;
        } else {
            env->CallStaticVoidMethod(found.classRef(), found.id(), toJava(env, javaArgs)...);
        }
    };
    if constexpr (std::is_same_v<Result, bool>) {
        const bool answer = std::apply(invoke, held);
        return !clearPendingException(env, method) && answer;
    } else {
        std::apply(invoke, held);
        clearPendingException(env, method);
    }
}

}  // namespace detail

template <CallArg... Args>
void callStaticVoid(const char* className, const char* method, const char* signature, Args... args) {
    detail::callStatic<void>(className, method, signature, args...);
}

template <CallArg... Args>
bool callStaticBoolean(const char* className, const char* method, const char* signature, Args... args) {
    return detail::callStatic<bool>(className, method, signature, args...);
}

}  // namespace platform::jni
