// The native methods of the activity class. They run on the activity's threads: they only
// write the settings store, or hand work to the frame loop through the frame queue (the
// picked background through the settings screen's lock-guarded pending image).

#include <jni.h>

#include <atomic>
#include <climits>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>

#include "app/LocalNotification.h"
#include "app/bridge/NativeHooks.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "platform/audio/AudioKit.h"
#include "platform/gpg/AndroidSupport.h"
#include "platform/jni/JavaGlue.h"
#include "platform/jni/JavaString.h"
#include "platform/log/AndroidLog.h"

namespace {

using app::CustomBackgroundImage;
using app::NativeHooks;

constexpr const char* kTag = "NativeMethods";
constexpr float kNewGameDelay = 0.2f;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

// Runs body, keeping any C++ exception from crossing into the JVM.
template <typename Result, typename Body>
Result guarded(const char* method, Body&& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        platform::logPrint(platform::LogPriority::Error, kTag, "%s failed: %s", method, error.what());
    } catch (...) {
        platform::logPrint(platform::LogPriority::Error, kTag, "%s failed", method);
    }
    // Reached only after a caught exception: a jstring method then returns null to Java, a void
    // method simply returns.
    return Result();
}

int saturatingAdd(int a, int b) {
    // Added in 64 bits, where two ints cannot overflow, then clamped: 2147483647 + 5 gives
    // 2147483647 instead of wrapping to a negative number.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

void rewardUser(int amount) {
    static std::mutex rewardMutex;  // makes the read-modify-write of "tempGems" one step
    std::lock_guard lock(rewardMutex);
    // tempGems adds up while currentCredits holds just the latest reward: with tempGems at 30, a
    // reward of 20 leaves 50 and 20. The mutex covers calls through this function only, not other
    // writers of the key.
    store().setInt("tempGems", saturatingAdd(store().getInt("tempGems"), amount));
    store().setInt("currentCredits", amount);
}

// One new game per timer: requests made before a scheduled one fires are served by it.
// Each request is numbered; its task fires only when no earlier task already covered it,
// so a dropped task (a cleared queue) never blocks later requests.
void requestNewGame(bool replay) {
    if (!NativeHooks::shared().mainSceneExists()) return;  // lost, as the activity expects
    static std::atomic<std::uint64_t> lastRequest{0};
    static std::atomic<std::uint64_t> coveredUpTo{0};  // frame loop only
    // Numbers start at 1 while coveredUpTo starts at 0, so the very first request is never taken
    // for a covered one.
    const std::uint64_t request = ++lastRequest;
    engine::FrameQueue::shared().postDelayed(kNewGameDelay, [request, replay] {
        // Say requests 1, 2 and 3 arrive before the first task runs. Task 1 finds 1 > 0, sets
        // coveredUpTo to 3 and starts the game with its own replay value; tasks 2 and 3 then
        // return here. A later request 4 is above 3 and starts a new game.
        if (request <= coveredUpTo.load()) return;
        // Set before the hook runs, so a request made while the game is starting gets a higher
        // number and its own start.
        coveredUpTo = lastRequest.load();
        NativeHooks::shared().startNewGame(replay);
    });
}

// The reason an image of these dimensions cannot come from an array of arrayLength values,
// or null when it can.
const char* backgroundRefusal(jsize arrayLength, jint width, jint height) {
    if (width <= 0 || height <= 0) return "width and height must be above 0";
    // Widened before multiplying: 65536 x 65536 would overflow 32 bits, while the largest product
    // of two jints still fits in 64.
    const std::int64_t count = static_cast<std::int64_t>(width) * height;  // cannot overflow
    // A longer array is accepted and its tail ignored: 100 x 50 needs 5000 values, so 6000 pass
    // and 4999 are refused.
    if (count > arrayLength) return "the pixel array is shorter than width x height";
    return nullptr;
}

// The picked file's path, for the log line only: the image is kept in a file of our own.
std::string pickedPath(JNIEnv* env, jstring path) {
    if (!path) {
        platform::logWrite(platform::LogPriority::Warn, kTag, "setBG: no image path");
        // An empty path does not stop the picture: setBG goes on to copy and hand over the image.
        return {};
    }
    return platform::jni::stringFromJava(env, path);
}

// A validated copy of the picked image, or null (logged) when it is refused.
std::shared_ptr<CustomBackgroundImage> copyBackground(JNIEnv* env, jintArray pixels, jint width, jint height) {
    const char* refusal = "no pixel array";
    // The length is asked only of a non-null array; for a null one the first refusal text stands.
    if (pixels) refusal = backgroundRefusal(env->GetArrayLength(pixels), width, height);
    if (refusal) {
        platform::logPrint(platform::LogPriority::Warn, kTag, "setBG: image of %d x %d refused: %s", width, height,
                           refusal);
        return nullptr;
    }
    auto image = std::make_shared<CustomBackgroundImage>();
    try {
        // The product is at most the Java array's length, so the cast to jsize further down cannot
        // lose bits. Running out of memory is handled here to log the dimensions and refuse the
        // image rather than fail the whole call.
        image->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        platform::logPrint(platform::LogPriority::Warn, kTag, "setBG: image of %d x %d refused: out of memory", width,
                           height);
        return nullptr;
    }
    // Copies the values, so the image no longer depends on the Java array after the call. The cast
    // is allowed because jint and uint32_t are the signed and unsigned forms of the same 32-bit
    // type.
    env->GetIntArrayRegion(pixels, 0, static_cast<jsize>(image->pixels.size()),
                           reinterpret_cast<jint*>(image->pixels.data()));
    // A failed copy leaves a Java exception pending, and most JNI calls are not allowed in that
    // state; it is cleared and the image dropped.
    if (platform::jni::clearPendingException(env, "setBG")) return nullptr;
    image->width = width;
    image->height = height;
    return image;
}

const app::NotificationEdition* notificationRowOfEdition() {
    // Depends on the package id that nativeSetGameName stored earlier; callers must handle a null
    // row.
    return app::notificationEditionOf(store().getString("GamePKGName"));
}

jstring newJavaString(JNIEnv* env, const std::string& text) { return platform::jni::JavaString(env, text).release(); }

}  // namespace

void app::handOverBackground(const std::string& path, std::shared_ptr<CustomBackgroundImage> image) {
    engine::log(" -------------- gesaved %s", path.c_str());
    // The path is logged even for a refused image, but the hook runs only with a real one, so
    // whatever sets it never receives null from here.
    if (image) NativeHooks::shared().customBackground(std::move(image));
}

extern "C" {

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeOnActivityResult(JNIEnv* env, jobject, jobject activity,
                                                                                jint requestCode, jint resultCode,
                                                                                jobject data) {
    guarded<void>("nativeOnActivityResult",
                  [&] { gpg::AndroidSupport::OnActivityResult(env, activity, requestCode, resultCode, data); });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeInitGPG(JNIEnv* env, jobject, jobject activity) {
    guarded<void>("nativeInitGPG", [&] {
        // The activity argument is a local reference, valid only on this thread and until this
        // method returns, while the task runs later on the frame loop. The shared global reference
        // is captured by the task and lives as long as the task does.
        std::shared_ptr<_jobject> kept = platform::jni::shareGlobalRef(env, activity);
        engine::FrameQueue::shared().post([kept] { NativeHooks::shared().initGamesServices(kept.get()); });
    });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_InitCricket(JNIEnv* env, jobject, jobject activity) {
    guarded<void>("InitCricket", [&] {
        const CkConfig config(env, activity);
        CkInit(&config);
    });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeSetGameName(JNIEnv* env, jobject, jstring packageId) {
    // The stored id later selects the notification row, so the text and title methods depend on
    // this call having come first.
    guarded<void>("nativeSetGameName",
                  [&] { store().setString("GamePKGName", platform::jni::stringFromJava(env, packageId)); });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeSetInches(JNIEnv*, jobject, jint inches) {
    guarded<void>("nativeSetInches", [&] { store().setInt("Inches", inches); });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeSetRealDisplaySize(JNIEnv*, jobject, jint width,
                                                                                  jint height) {
    guarded<void>("nativeSetRealDisplaySize", [&] {
        store().setInt("DWidth", width);
        store().setInt("DHeight", height);
    });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeOnStart(JNIEnv*, jobject) {
    guarded<void>("nativeOnStart", [] { NativeHooks::shared().enterForeground(); });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_setBG(JNIEnv* env, jobject, jintArray pixels, jint width,
                                                              jint height, jstring path, jint rotation) {
    guarded<void>("setBG", [&] {
        const std::string picked = pickedPath(env, path);
        std::shared_ptr<CustomBackgroundImage> image = copyBackground(env, pixels, width, height);
        // Rotation is set here because the copy step checks only dimensions and pixels; a refused
        // image has nothing to set it on.
        if (image) image->rotation = rotation;
        app::handOverBackground(picked, std::move(image));
    });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeStartNewGame(JNIEnv*, jobject, jboolean replay) {
    // jboolean is an unsigned byte; comparing with JNI_FALSE turns every non-zero value into true.
    guarded<void>("nativeStartNewGame", [&] { requestNewGame(replay != JNI_FALSE); });
}

JNIEXPORT jstring JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeGetNotiText(JNIEnv* env, jobject) {
    return guarded<jstring>("nativeGetNotiText", [&] {
        const app::NotificationEdition* row = notificationRowOfEdition();
        // Java gets an empty string, not null, when the edition has no row. The same happens while
        // the localizedText hook is unset, as it then answers a default string.
        return newJavaString(env, row ? NativeHooks::shared().localizedText(row->textKey) : std::string());
    });
}

JNIEXPORT jstring JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeGetNotiTitle(JNIEnv* env, jobject) {
    return guarded<jstring>("nativeGetNotiTitle", [&] {
        const app::NotificationEdition* row = notificationRowOfEdition();
        // Unlike the text, the title comes straight from the row and does not go through the
        // language table.
        return newJavaString(env, row ? row->title : "");
    });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeChangeBottomUI(JNIEnv*, jobject, jint variant) {
    guarded<void>("nativeChangeBottomUI", [&] {
        // Called directly on the activity's thread, not posted to the frame queue, so the hook's
        // callable must cope with running there.
        NativeHooks::shared().changeBottomUI(variant);
    });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeDisableMultitaskStart(JNIEnv*, jobject) {
    guarded<void>("nativeDisableMultitaskStart", [] { store().setBool("realMultiTask", false); });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeRewardUser(JNIEnv*, jobject, jint amount) {
    guarded<void>("nativeRewardUser", [&] { rewardUser(amount); });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeOfferwallAvailable(JNIEnv*, jobject, jboolean flag) {
    // Stores a plain true or false, replacing the value of the previous call.
    guarded<void>("nativeOfferwallAvailable", [&] { store().setBool("offerwallAvailable", flag != JNI_FALSE); });
}

JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeSetRewardAmount(JNIEnv*, jobject, jint amount) {
    // Overwrites the stored amount and adds nothing to tempGems; that happens only in rewardUser.
    guarded<void>("nativeSetRewardAmount", [&] { store().setInt("rewardAmount", amount); });
}

// Empty but exported: if the activity declares and calls one of these, the call returns quietly,
// whereas a missing symbol would raise UnsatisfiedLinkError in Java.
JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeTest(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeOnStop(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeOrientationChange(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_at_qvl_Tessaroon_AppActivity_nativeOfferwallClosed(JNIEnv*, jobject) {}

// Named for a sibling app's activity class; this app's activity never binds them.
JNIEXPORT void JNICALL Java_at_qvl_Vondrabel_AppActivity_nativeNextLevel(JNIEnv*, jobject) {}
JNIEXPORT void JNICALL Java_at_qvl_Vondrabel_AppActivity_nativeWelcomeBack(JNIEnv*, jobject) {}

}  // extern "C"
