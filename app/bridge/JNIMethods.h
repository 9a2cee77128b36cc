#pragma once
// The calls into the app's Java activity. Each operation calls one static method of the
// activity class and returns when it has; an activity without the method (or without a VM)
// makes it a silent no-op, a boolean operation then answers false.

namespace app {

// The JNI name of the activity class.
inline constexpr const char* AppActivityClassName = "at/qvl/Tessaroon/AppActivity";

class JNIMethods {
public:
    JNIMethods() = delete;

    static void showAd();
    static void hideAd();
    static void loadNewInterstitial();
    static void showInterstitial();
    static void showTitleBar();
    static void hideTitleBar();
    // 0 any orientation, 1 portrait only, 2 landscape only.
    static void setOrientationsAllowed(int allowed);
    static bool getCurrentOrientation();
    static bool isTablet();
    static void showLocalNotification(const char* text, int delay, int id);
    static void cancelLocalNotification(const char* text, int id);
    static bool isPKGID(const char* packageId);
    static void sharePopUp(const char* head, const char* body);
    static void sharePopUpFriends(const char* head, const char* body, const char* yes, const char* no);
    static void gotoFacebookPage();
    static void openExtURLJNI(const char* url);
    static void openExtMarketURLJNI(const char* packageId);
    static void startAppJNI(const char* packageId);
    static bool isGameOnDevice(const char* packageId);
    static void openDashboardJNI();
    static void openImagePicker();
    static void setNewGame(int flag);
    static void showDialogJNI(const char* title, const char* text, const char* yes, const char* no);
    static void setBGColorSurface();
    static void closeApp();
    // Analytics event: makes no call into the activity.
    static void sendEventJNI(const char* category, const char* action, const char* label, const char* value);
};

}  // namespace app
