/*
 * Forwards each operation to a static method of the Java activity, through two helpers that fix
 * the class name: one for void methods, one for boolean answers. Each call pairs a Java method
 * name with its JNI signature, and the arguments must follow that signature in type and order. The
 * C++ and Java names differ in places, so the string is what ties a call to the activity. The
 * analytics call is the exception and does nothing.
 */
#include "app/bridge/JNIMethods.h"

#include "platform/jni/StaticCall.h"

namespace app {
namespace {

template <typename... Args>
void callVoid(const char* method, const char* signature, Args... args) {
    // The compiler does not compare the arguments with the signature text, so a change to one
    // needs the same change in the other and in the Java method.
    platform::jni::callStaticVoid(AppActivityClassName, method, signature, args...);
}

template <typename... Args>
bool callBool(const char* method, const char* signature, Args... args) {
    return platform::jni::callStaticBoolean(AppActivityClassName, method, signature, args...);
}

}  // namespace

void JNIMethods::showAd() { callVoid("showAd", "()V"); }
void JNIMethods::hideAd() { callVoid("hideAd", "()V"); }
void JNIMethods::loadNewInterstitial() { callVoid("loadNewInterstitial", "()V"); }
void JNIMethods::showInterstitial() { callVoid("showInterstitial", "()V"); }
void JNIMethods::showTitleBar() { callVoid("showTitleBar", "()V"); }
void JNIMethods::hideTitleBar() { callVoid("hideTitleBar", "()V"); }
// "(I)V" stands for one int and no result.
void JNIMethods::setOrientationsAllowed(int allowed) { callVoid("setOrientationsAllowed", "(I)V", allowed); }
bool JNIMethods::getCurrentOrientation() { return callBool("getCurrentOrientation", "()Z"); }
bool JNIMethods::isTablet() { return callBool("isTablet", "()Z"); }

void JNIMethods::showLocalNotification(const char* text, int delay, int id) {
    // One String, then two ints: delay comes before id, and swapping them would still compile.
    callVoid("showLocalNotification", "(Ljava/lang/String;II)V", text, delay, id);
}

void JNIMethods::cancelLocalNotification(const char* text, int id) {
    callVoid("cancelLocalNotification", "(Ljava/lang/String;I)V", text, id);
}

bool JNIMethods::isPKGID(const char* packageId) { return callBool("isPKGID", "(Ljava/lang/String;)Z", packageId); }

void JNIMethods::sharePopUp(const char* head, const char* body) {
    callVoid("sharePopUp", "(Ljava/lang/String;Ljava/lang/String;)V", head, body);
}

void JNIMethods::sharePopUpFriends(const char* head, const char* body, const char* yes, const char* no) {
    // Four Strings in the order head, body, yes, no.
    callVoid("sharePopUpFriends", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", head,
             body, yes, no);
}

void JNIMethods::gotoFacebookPage() { callVoid("gotoFacebookPage", "()V"); }
// The Java side is called openURL; the lookup uses that name, not the C++ one.
void JNIMethods::openExtURLJNI(const char* url) { callVoid("openURL", "(Ljava/lang/String;)V", url); }

void JNIMethods::openExtMarketURLJNI(const char* packageId) {
    callVoid("openMarketURL", "(Ljava/lang/String;)V", packageId);
}

void JNIMethods::startAppJNI(const char* packageId) { callVoid("startApp", "(Ljava/lang/String;)V", packageId); }

bool JNIMethods::isGameOnDevice(const char* packageId) {
    // Looks up isOnDevice in Java; the Z at the end of the signature is the boolean result.
    return callBool("isOnDevice", "(Ljava/lang/String;)Z", packageId);
}

void JNIMethods::openDashboardJNI() { callVoid("openDashboard", "()V"); }
void JNIMethods::openImagePicker() { callVoid("openImagePicker", "()V"); }
void JNIMethods::setNewGame(int flag) { callVoid("setNewGame", "(I)V", flag); }

void JNIMethods::showDialogJNI(const char* title, const char* text, const char* yes, const char* no) {
    callVoid("showDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", title, text,
             yes, no);
}

void JNIMethods::setBGColorSurface() { callVoid("setBGColorSurface", "()V"); }
void JNIMethods::closeApp() { callVoid("closeApp", "()V"); }

// The parameters are unnamed because all four are ignored.
void JNIMethods::sendEventJNI(const char*, const char*, const char*, const char*) {}

}  // namespace app
