/*
 * Keeps the VM pointer in an atomic, so one thread can set it while others read it.
 */
#include "platform/gpg/AndroidInitialization.h"

#include <atomic>

namespace gpg {
namespace {

std::atomic<JavaVM*> javaVm{nullptr};

}  // namespace

void AndroidInitialization::JNI_OnLoad(JavaVM* vm) { javaVm = vm; }

JavaVM* AndroidInitialization::GetJavaVM() { return javaVm; }

}  // namespace gpg
