package at.qvl.Tessaroon;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

/**
 * Stand-in for the app's activity: the static methods the library calls record each call
 * and answer from settable values; the native methods are the library's.
 */
public class AppActivity {
    static {
        System.loadLibrary("freecell");
    }

    /** One call from the library: the method, its arguments in order, the calling thread. */
    public record Call(String method, List<Object> args, String thread) {}

    private static final List<Call> calls = Collections.synchronizedList(new ArrayList<>());
    private static final Map<String, Boolean> answers = new ConcurrentHashMap<>();
    private static volatile String throwingMethod = "";

    public static List<Call> takeCalls() {
        synchronized (calls) {
            List<Call> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }

    public static void setAnswer(String method, boolean answer) {
        answers.put(method, answer);
    }

    /** The named method throws after recording its call; "" for none. */
    public static void setThrowingMethod(String method) {
        throwingMethod = method;
    }

    private static void record(String method, Object... args) {
        calls.add(new Call(method, Arrays.asList(args), Thread.currentThread().getName()));
        if (method.equals(throwingMethod)) {
            throw new IllegalStateException(method + " fails on purpose");
        }
    }

    private static boolean answer(String method) {
        return answers.getOrDefault(method, false);
    }

    public static void showAd() { record("showAd"); }
    public static void hideAd() { record("hideAd"); }
    public static void loadNewInterstitial() { record("loadNewInterstitial"); }
    public static void showInterstitial() { record("showInterstitial"); }
    public static void showTitleBar() { record("showTitleBar"); }
    public static void hideTitleBar() { record("hideTitleBar"); }
    public static void setOrientationsAllowed(int allowed) { record("setOrientationsAllowed", allowed); }

    public static boolean getCurrentOrientation() {
        record("getCurrentOrientation");
        return answer("getCurrentOrientation");
    }

    public static boolean isTablet() {
        record("isTablet");
        return answer("isTablet");
    }

    public static void showLocalNotification(String text, int delay, int id) {
        record("showLocalNotification", text, delay, id);
    }

    public static void cancelLocalNotification(String text, int id) {
        record("cancelLocalNotification", text, id);
    }

    public static boolean isPKGID(String packageId) {
        record("isPKGID", packageId);
        return answer("isPKGID");
    }

    public static void sharePopUp(String head, String body) { record("sharePopUp", head, body); }

    public static void sharePopUpFriends(String head, String body, String yes, String no) {
        record("sharePopUpFriends", head, body, yes, no);
    }

    public static void gotoFacebookPage() { record("gotoFacebookPage"); }
    public static void openURL(String url) { record("openURL", url); }
    public static void openMarketURL(String packageId) { record("openMarketURL", packageId); }
    public static void startApp(String packageId) { record("startApp", packageId); }

    public static boolean isOnDevice(String packageId) {
        record("isOnDevice", packageId);
        return answer("isOnDevice");
    }

    public static void openDashboard() { record("openDashboard"); }
    public static void openImagePicker() { record("openImagePicker"); }
    public static void setNewGame(int flag) { record("setNewGame", flag); }

    public static void showDialog(String title, String text, String yes, String no) {
        record("showDialog", title, text, yes, no);
    }

    public static void setBGColorSurface() { record("setBGColorSurface"); }
    public static void closeApp() { record("closeApp"); }

    public static native void nativeOnActivityResult(AppActivity activity, int requestCode, int resultCode, Object data);
    public static native void nativeInitGPG(AppActivity activity);
    public static native void InitCricket(AppActivity activity);
    public static native void nativeSetGameName(String packageId);
    public static native void nativeSetInches(int inches);
    public static native void nativeSetRealDisplaySize(int width, int height);
    public static native void nativeOnStart();
    public static native void setBG(int[] pixels, int width, int height, String path, int rotation);
    public static native void nativeStartNewGame(boolean replay);
    public static native String nativeGetNotiText();
    public static native String nativeGetNotiTitle();
    public static native void nativeChangeBottomUI(int variant);
    public static native void nativeDisableMultitaskStart();
    public static native void nativeRewardUser(int amount);
    public static native void nativeOfferwallAvailable(boolean flag);
    public static native void nativeSetRewardAmount(int amount);
    public static native void nativeTest();
    public static native void nativeOnStop();
    public static native void nativeOrientationChange();
    public static native void nativeOfferwallClosed();
}
