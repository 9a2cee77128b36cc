#pragma once
// Forwarding of the activity's results to the layer. This stand-in starts no screens of its
// own, so there is no result to act on.

#include <jni.h>

namespace gpg {

class AndroidSupport {
public:
    static void OnActivityResult(JNIEnv* env, jobject activity, jint requestCode, jint resultCode, jobject data);
};

}  // namespace gpg
