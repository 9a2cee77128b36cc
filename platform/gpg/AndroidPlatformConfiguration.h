#pragma once
// What the services need from the Android side: the activity that hosts their screens.

#include <jni.h>

namespace gpg {

class AndroidPlatformConfiguration {
public:
    AndroidPlatformConfiguration& SetActivity(jobject activity) {
        activity_ = activity;
        return *this;
    }
    jobject Activity() const { return activity_; }

private:
    jobject activity_ = nullptr;
};

}  // namespace gpg
