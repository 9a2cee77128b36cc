/*
 * Logs the request and result codes of an activity result and leaves the other arguments unused.
 */
#include "platform/gpg/AndroidSupport.h"

#include "platform/log/AndroidLog.h"

namespace gpg {

void AndroidSupport::OnActivityResult(JNIEnv*, jobject, jint requestCode, jint resultCode, jobject) {
    platform::logPrint(platform::LogPriority::Verbose, "GPG", "activity result %d (request %d) ignored",
                       static_cast<int>(resultCode), static_cast<int>(requestCode));
}

}  // namespace gpg
