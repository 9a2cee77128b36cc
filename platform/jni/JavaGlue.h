#pragma once
// The Java glue: keeps the Java VM handed over by the load hook, gives each thread its
// JNI environment and finds static methods of classes kept from the load hook.
// Without a VM every lookup fails; nothing here throws or leaves a Java exception pending.

#include <jni.h>

#include <memory>
#include <string_view>

namespace platform::jni {

// Stores (or, with null, forgets) the VM. Called by the load hook.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
bool hasJavaVM();

// The calling thread's environment, attaching the thread when it is not attached yet;
// a thread attached here is detached when it ends. Null without a VM or when attaching fails.
JNIEnv* currentEnv();

// Looks the class up now (through env, on the load hook's thread, so the app's class loader
// sees it) and keeps a global reference for later lookups from any thread.
bool keepClass(JNIEnv* env, const char* className);

bool isClassKept(std::string_view className);

// A static method found by findStaticMethod; owns the local class reference.
class StaticMethod {
public:
    StaticMethod() = default;
    StaticMethod(JNIEnv* env, jclass classRef, jmethodID id) : env_(env), class_(classRef), id_(id) {}
    ~StaticMethod();
    StaticMethod(StaticMethod&& other) noexcept;
    StaticMethod& operator=(StaticMethod&& other) noexcept;
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    explicit operator bool() const { return id_ != nullptr; }
    JNIEnv* env() const { return env_; }
    jclass classRef() const { return class_; }
    jmethodID id() const { return id_; }

private:
    void release();

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
};

// The static method name/signature of className: a kept class, or else one the calling
// thread's class loader can find. An empty result on any failure, with no exception pending.
StaticMethod findStaticMethod(const char* className, const char* name, const char* signature);

// A global reference to object, shared, deleted (on whichever thread drops the last owner)
// through that thread's environment. Null for a null object.
std::shared_ptr<_jobject> shareGlobalRef(JNIEnv* env, jobject object);

// Clears a pending exception, logging it with context; true when there was one.
bool clearPendingException(JNIEnv* env, std::string_view context);

}  // namespace platform::jni
