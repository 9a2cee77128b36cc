#include "platform/jni/JavaGlue.h"

#include <pthread.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/jni/JavaString.h"
#include "platform/log/AndroidLog.h"

namespace platform::jni {
namespace {

constexpr const char* kTag = "JavaGlue";
constexpr jint kVersion = JNI_VERSION_1_4;

std::atomic<JavaVM*> g_vm{nullptr};

struct KeptClasses {
    std::mutex mutex;
    std::map<std::string, jclass, std::less<>> globals;
};

KeptClasses& keptClasses() {
    static KeptClasses kept;
    return kept;
}

// Detaches a thread that currentEnv attached, when the thread ends.
void detachOnThreadExit(void* vm) {
    if (vm) static_cast<JavaVM*>(vm)->DetachCurrentThread();
}

pthread_key_t attachedThreadKey() {
    static const pthread_key_t key = [] {
        pthread_key_t k;
        pthread_key_create(&k, detachOnThreadExit);
        return k;
    }();
    return key;
}

JNIEnv* attachCurrentThread(JavaVM* vm) {
    JavaVMAttachArgs args{kVersion, const_cast<char*>("native-attached"), nullptr};
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), &args) != JNI_OK || !env) {
        logWrite(LogPriority::Error, kTag, "could not attach the thread to the Java VM");
        return nullptr;
    }
    pthread_setspecific(attachedThreadKey(), vm);
    return env;
}

// A new local reference to the kept class, or null when the class is not kept.
jclass keptClassRef(JNIEnv* env, std::string_view className) {
    std::lock_guard lock(keptClasses().mutex);
    const auto it = keptClasses().globals.find(className);
    if (it == keptClasses().globals.end()) return nullptr;
    return static_cast<jclass>(env->NewLocalRef(it->second));
}

jclass findClassRef(JNIEnv* env, const char* className) {
    if (jclass kept = keptClassRef(env, className)) return kept;
    jclass found = env->FindClass(className);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return found;
}

std::string describeThrowable(JNIEnv* env, jthrowable error) {
    jclass throwableClass = env->FindClass("java/lang/Throwable");
    if (!throwableClass) {
        env->ExceptionClear();
        return "(unknown exception)";
    }
    jmethodID toString = env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;");
    env->DeleteLocalRef(throwableClass);
    if (!toString) {
        env->ExceptionClear();
        return "(unknown exception)";
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "(exception without description)";
    }
    std::string result = stringFromJava(env, text);
    env->DeleteLocalRef(text);
    return result;
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }

JavaVM* javaVM() { return g_vm.load(); }

bool hasJavaVM() { return g_vm.load() != nullptr; }

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    switch (vm->GetEnv(reinterpret_cast<void**>(&env), kVersion)) {
        case JNI_OK: return env;
        case JNI_EDETACHED: return attachCurrentThread(vm);
        default:
            logWrite(LogPriority::Error, kTag, "the Java VM does not offer the needed JNI version");
            return nullptr;
    }
}

bool keepClass(JNIEnv* env, const char* className) {
    if (!env || !className) return false;
    jclass local = env->FindClass(className);
    if (env->ExceptionCheck() || !local) {
        env->ExceptionClear();
        logPrint(LogPriority::Warn, kTag, "class %s not found", className);
        return false;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) return false;
    std::lock_guard lock(keptClasses().mutex);
    auto [it, inserted] = keptClasses().globals.try_emplace(className, global);
    if (!inserted) {
        env->DeleteGlobalRef(it->second);
        it->second = global;
    }
    return true;
}

bool isClassKept(std::string_view className) {
    std::lock_guard lock(keptClasses().mutex);
    return keptClasses().globals.find(className) != keptClasses().globals.end();
}

StaticMethod::~StaticMethod() { release(); }

StaticMethod::StaticMethod(StaticMethod&& other) noexcept
    : env_(std::exchange(other.env_, nullptr)),
      class_(std::exchange(other.class_, nullptr)),
      id_(std::exchange(other.id_, nullptr)) {}

StaticMethod& StaticMethod::operator=(StaticMethod&& other) noexcept {
    if (this != &other) {
        release();
        env_ = std::exchange(other.env_, nullptr);
        class_ = std::exchange(other.class_, nullptr);
        id_ = std::exchange(other.id_, nullptr);
    }
    return *this;
}

void StaticMethod::release() {
    if (env_ && class_) env_->DeleteLocalRef(class_);
    class_ = nullptr;
}

StaticMethod findStaticMethod(const char* className, const char* name, const char* signature) {
    if (!className || !name || !signature) return {};
    JNIEnv* env = currentEnv();
    if (!env) return {};
    jclass classRef = findClassRef(env, className);
    if (!classRef) return {};
    jmethodID id = env->GetStaticMethodID(classRef, name, signature);
    if (env->ExceptionCheck() || !id) {
        env->ExceptionClear();
        env->DeleteLocalRef(classRef);
        return {};
    }
    return StaticMethod(env, classRef, id);
}

std::shared_ptr<_jobject> shareGlobalRef(JNIEnv* env, jobject object) {
    if (!env || !object) return nullptr;
    jobject global = env->NewGlobalRef(object);
    if (!global) return nullptr;
    return std::shared_ptr<_jobject>(global, [](jobject ref) {
        if (JNIEnv* current = currentEnv()) current->DeleteGlobalRef(ref);
    });
}

bool clearPendingException(JNIEnv* env, std::string_view context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    const std::string description = describeThrowable(env, error);
    env->DeleteLocalRef(error);
    logPrint(LogPriority::Warn, kTag, "Java exception in %.*s: %s", static_cast<int>(context.size()), context.data(),
             description.c_str());
    return true;
}

}  // namespace platform::jni
