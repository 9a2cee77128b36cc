// The library's load hook: keeps the VM and the activity class for the calls into Java.

#include <jni.h>

#include "app/bridge/JNIMethods.h"
#include "platform/jni/JavaGlue.h"

namespace {

void initGamesServicesOnLoad(JavaVM*) {}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    platform::jni::setJavaVM(vm);
    if (JNIEnv* env = platform::jni::currentEnv()) platform::jni::keepClass(env, app::AppActivityClassName);
    initGamesServicesOnLoad(vm);
    return JNI_VERSION_1_4;
}
