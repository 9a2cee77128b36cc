#pragma once
// The layer's share of the library's load hook: keeps the Java VM for later calls.

#include <jni.h>

namespace gpg {

class AndroidInitialization {
public:
    static void JNI_OnLoad(JavaVM* vm);
    // The VM handed over, or null (as on the desktop).
    static JavaVM* GetJavaVM();
};

}  // namespace gpg
