// The library's load hook: keeps the VM and the activity class for the calls into Java,
// hands the VM to games services and connects the native methods to their subsystems.

#include <jni.h>

#include "app/NativeHookWiring.h"
#include "app/bridge/JNIMethods.h"
#include "engine/base/Writer.h"
#include "platform/gpg/AndroidInitialization.h"
#include "platform/jni/JavaGlue.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    platform::jni::setJavaVM(vm);
    if (JNIEnv* env = platform::jni::currentEnv()) platform::jni::keepClass(env, app::AppActivityClassName);
    gpg::AndroidInitialization::JNI_OnLoad(vm);
    app::installNativeHooks();
    return JNI_VERSION_1_4;
}

// The library is unloaded: every write handed to the writer is made first, and its thread ends.
extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) { engine::Writer::shared().stop(); }
