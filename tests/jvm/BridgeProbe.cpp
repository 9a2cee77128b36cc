// Native side of the JVM harness: lets the Java test call the activity wrappers, read and
// write the settings store, run frames and see what reached the subsystem hooks.
// Linked against libfreecell.so, so it shares the library's state.

#include <jni.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/bridge/JNIMethods.h"
#include "app/bridge/NativeHooks.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/SettingsStore.h"
#include "platform/audio/AudioKit.h"
#include "platform/gpg/AndroidInitialization.h"
#include "platform/jni/JavaGlue.h"
#include "platform/jni/JavaString.h"
#include "platform/log/AndroidLog.h"

namespace {

using app::JNIMethods;
using platform::jni::JavaString;
using platform::jni::stringFromJava;

// Arguments of one wrapper call, split by type because they arrive in two Java arrays. The two
// indexes count separately: showLocalNotification reads its text as t(0) and its two numbers as
// n(0) and n(1). The pointer from t() belongs to the stored string, so it is good only while this
// object lives.
struct WrapperArgs {
    std::vector<std::string> texts;
    std::vector<int> ints;
    const char* t(std::size_t i) const { return texts.at(i).c_str(); }
    int n(std::size_t i) const { return ints.at(i); }
};

using Wrapper = std::function<bool(const WrapperArgs&)>;

// Gives a wrapper without an answer the same signature as those with one. The constant false is
// what makes callWrapper report 0 for it.
template <typename F>
Wrapper voidWrapper(F f) {
    return [f](const WrapperArgs& a) {
        f(a);
        return false;
    };
}

// Maps the names the Java test uses to calls of the activity wrappers. A new wrapper needs an
// entry here before callWrapper can reach it. "isPKGID(null)" has its own entry because t()
// returns the c_str() of a string and so can't deliver a null pointer.
const std::map<std::string, Wrapper>& wrappers() {
    using A = const WrapperArgs&;
    // Built on the first call and kept for the life of the process, so the iterators callWrapper
    // gets from find() stay good.
    static const std::map<std::string, Wrapper> table = {
        {"showAd", voidWrapper([](A) { JNIMethods::showAd(); })},
        {"hideAd", voidWrapper([](A) { JNIMethods::hideAd(); })},
        {"loadNewInterstitial", voidWrapper([](A) { JNIMethods::loadNewInterstitial(); })},
        {"showInterstitial", voidWrapper([](A) { JNIMethods::showInterstitial(); })},
        {"showTitleBar", voidWrapper([](A) { JNIMethods::showTitleBar(); })},
        {"hideTitleBar", voidWrapper([](A) { JNIMethods::hideTitleBar(); })},
        {"setOrientationsAllowed", voidWrapper([](A a) { JNIMethods::setOrientationsAllowed(a.n(0)); })},
        {"getCurrentOrientation", [](A) { return JNIMethods::getCurrentOrientation(); }},
        {"isTablet", [](A) { return JNIMethods::isTablet(); }},
        {"showLocalNotification",
         voidWrapper([](A a) { JNIMethods::showLocalNotification(a.t(0), a.n(0), a.n(1)); })},
        {"cancelLocalNotification", voidWrapper([](A a) { JNIMethods::cancelLocalNotification(a.t(0), a.n(0)); })},
        {"isPKGID", [](A a) { return JNIMethods::isPKGID(a.t(0)); }},
        {"isPKGID(null)", [](A) { return JNIMethods::isPKGID(nullptr); }},
        {"sharePopUp", voidWrapper([](A a) { JNIMethods::sharePopUp(a.t(0), a.t(1)); })},
        {"sharePopUpFriends",
         voidWrapper([](A a) { JNIMethods::sharePopUpFriends(a.t(0), a.t(1), a.t(2), a.t(3)); })},
        {"gotoFacebookPage", voidWrapper([](A) { JNIMethods::gotoFacebookPage(); })},
        {"openExtURLJNI", voidWrapper([](A a) { JNIMethods::openExtURLJNI(a.t(0)); })},
        {"openExtMarketURLJNI", voidWrapper([](A a) { JNIMethods::openExtMarketURLJNI(a.t(0)); })},
        {"startAppJNI", voidWrapper([](A a) { JNIMethods::startAppJNI(a.t(0)); })},
        {"isGameOnDevice", [](A a) { return JNIMethods::isGameOnDevice(a.t(0)); }},
        {"openDashboardJNI", voidWrapper([](A) { JNIMethods::openDashboardJNI(); })},
        {"openImagePicker", voidWrapper([](A) { JNIMethods::openImagePicker(); })},
        {"setNewGame", voidWrapper([](A a) { JNIMethods::setNewGame(a.n(0)); })},
        {"showDialogJNI", voidWrapper([](A a) { JNIMethods::showDialogJNI(a.t(0), a.t(1), a.t(2), a.t(3)); })},
        {"setBGColorSurface", voidWrapper([](A) { JNIMethods::setBGColorSurface(); })},
        {"closeApp", voidWrapper([](A) { JNIMethods::closeApp(); })},
        {"sendEventJNI", voidWrapper([](A a) { JNIMethods::sendEventJNI(a.t(0), a.t(1), a.t(2), a.t(3)); })},
    };
    return table;
}

// Copies a Java string array into native strings, in order. A null array counts as empty, which
// lets the test leave out arguments a wrapper doesn't take.
std::vector<std::string> textsFromJava(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> texts;
    const jsize count = array ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < count; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        texts.push_back(stringFromJava(env, element));
        // Each element fetched adds a local reference that would otherwise last until the native
        // method returns, so a long array could fill the reference table.
        env->DeleteLocalRef(element);
    }
    return texts;
}

// Copies the whole int array in one region call. Null and empty arrays both give an empty vector
// and skip the copy.
std::vector<int> intsFromJava(JNIEnv* env, jintArray array) {
    std::vector<int> ints(array ? static_cast<std::size_t>(env->GetArrayLength(array)) : 0);
    if (!ints.empty()) env->GetIntArrayRegion(array, 0, static_cast<jsize>(ints.size()), ints.data());
    return ints;
}

// Builds a Java string array of the same length and order. The result is a local reference, fit to
// be returned straight to Java from the calling native method.
jobjectArray textsToJava(JNIEnv* env, const std::vector<std::string>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        JavaString text(env, texts[i]);
        // The array keeps its own reference to the string, so the wrapper object may end with this
        // round of the loop.
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text.get());
    }
    return array;
}

// What reached the hooks, in order; hooks run on the activity's threads or the frame loop.
struct HookRecord {
    // Guards entries, since add() and take() can be called from different threads.
    std::mutex mutex;
    std::vector<std::string> entries;
    void add(std::string entry) {
        std::lock_guard lock(mutex);
        entries.push_back(std::move(entry));
    }
    // Hands over the entries and leaves the list empty under one lock. An entry added at the same
    // moment lands either in this result or in the next one, so none is lost or seen twice.
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        return std::exchange(entries, {});
    }
};

// The one record shared by the hooks that write it and by takeHookCalls, which empties it.
HookRecord& hookRecord() {
    static HookRecord record;
    return record;
}

// Eight lower-case digits padded with zeros, so 0xff becomes "000000ff". Together with the
// terminator that is 9 characters, within the buffer of 16.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Tells whether the object is an instance of the app's activity class. A missing environment, a
// null object or a class that can't be found all give false.
bool isActivity(JNIEnv* env, jobject object) {
    if (!env || !object) return false;
    jclass activityClass = env->FindClass(app::AppActivityClassName);
    if (!activityClass) {
        // A failed FindClass leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        return false;
    }
    const bool is = env->IsInstanceOf(object, activityClass);
    env->DeleteLocalRef(activityClass);
    return is;
}

// Puts a recorder or a fixed answer behind each hook set here, so the test can read what arrived
// through takeHookCalls. The entry texts are a contract with the Java side: changing a word or a
// space here changes what the test receives.
void installRecordingHooks() {
    auto& hooks = app::NativeHooks::shared();
    hooks.enterForeground.set([] { hookRecord().add("foreground"); });
    // Answers without leaving an entry, so asking whether the scene exists doesn't show up among
    // the recorded calls.
    hooks.mainSceneExists.set([] { return true; });
    hooks.startNewGame.set([](bool replay) { hookRecord().add(replay ? "newgame replay" : "newgame fresh"); });
    hooks.changeBottomUI.set([](int variant) { hookRecord().add("bottom " + std::to_string(variant)); });
    // Sums the image up in one line: a 2 by 1 image with rotation 90 starts "bg 2x1 rot=90" and
    // ends "count=2". The first and last pixel with the count show a shifted or shortened buffer
    // without listing every pixel. The image must hold at least one pixel, as front() and back()
    // are read.
    hooks.customBackground.set([](std::shared_ptr<const app::CustomBackgroundImage> image) {
        hookRecord().add("bg " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                         " rot=" + std::to_string(image->rotation) + " first=" + hex(image->pixels.front()) +
                         " last=" + hex(image->pixels.back()) + " count=" + std::to_string(image->pixels.size()));
    });
    // Builds the answer from the key, so a test can tell from the text which key was asked for.
    hooks.localizedText.set([](const std::string& key) { return "text of " + key; });
    // The hook gets the object but no environment, and a JNIEnv belongs to one thread, so the
    // current thread's is fetched. Only the outcome is stored, never the reference, which may not
    // outlive the call.
    hooks.initGamesServices.set([](jobject activity) {
        hookRecord().add(std::string("gpg ") + (isActivity(platform::jni::currentEnv(), activity) ? "activity" : "none"));
    });
}

// The log capture in progress, if there is one. A null capture means none is running, and the
// mutex covers starting, reading and ending it.
struct LogLines {
    std::mutex mutex;
    std::unique_ptr<platform::LogCapture> capture;
};

LogLines& logLines() {
    static LogLines lines;
    return lines;
}

// Shortens the settings functions below, which each turn a Java string into a store key.
std::string key(JNIEnv* env, jstring text) { return stringFromJava(env, text); }

}  // namespace

extern "C" {

// Builds the symbol name the JVM looks up for a native method of the harness class: PROBE(getInt)
// ends in BridgeProbe_getInt. Renaming a method here without its Java declaration breaks that
// lookup at the first call.
#define PROBE(name) Java_at_qvl_Tessaroon_harness_BridgeProbe_##name

// True only if both results are there: the stored VM and the kept activity class.
JNIEXPORT jboolean JNICALL PROBE(loadHookRan)(JNIEnv*, jclass) {
    return platform::jni::hasJavaVM() && platform::jni::isClassKept(app::AppActivityClassName);
}

// 1 or 0 for the wrapper's answer (0 for void ones), 2 when an exception was left pending,
// -1 for an unknown wrapper.
JNIEXPORT jint JNICALL PROBE(callWrapper)(JNIEnv* env, jclass, jstring name, jobjectArray texts, jintArray ints) {
    const auto it = wrappers().find(stringFromJava(env, name));
    // Leaves before the argument arrays are converted, and -1 can't be mistaken for an answer, as
    // those are 0, 1 and 2.
    if (it == wrappers().end()) return -1;
    const WrapperArgs args{textsFromJava(env, texts), intsFromJava(env, ints)};
    const bool answer = it->second(args);
    // An exception still pending on return would be thrown in the Java test itself. It is cleared
    // and reported as 2, which takes precedence over whatever the wrapper answered.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return 2;
    }
    return answer ? 1 : 0;
}

// Calls isPKGID(text) and showAd from native threads attached by the glue; the number of true answers.
JNIEXPORT jint JNICALL PROBE(callFromNativeThreads)(JNIEnv* env, jclass, jint threads, jint callsEach, jstring text) {
    // Converted here because the environment and the string reference are valid only on the
    // calling thread. The workers share the native copy.
    const std::string packageId = stringFromJava(env, text);
    // Atomic because the workers count at the same time. With 4 threads, 50 calls each and a
    // matching id the result is 200.
    std::atomic<int> trueAnswers{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < callsEach; ++i) {
                if (JNIMethods::isPKGID(packageId.c_str())) ++trueAnswers;
                JNIMethods::showAd();
            }
        });
    }
    // The workers use this function's locals by reference, so all of them must end before it
    // returns. Joining also makes the count final.
    for (auto& worker : workers) worker.join();
    return trueAnswers.load();
}

JNIEXPORT jint JNICALL PROBE(getInt)(JNIEnv* env, jclass, jstring k) {
    return engine::SettingsStore::shared().getInt(key(env, k));
}

JNIEXPORT jboolean JNICALL PROBE(getBool)(JNIEnv* env, jclass, jstring k) {
    return engine::SettingsStore::shared().getBool(key(env, k));
}

// release() gives the local reference up to the caller, so the wrapper object no longer owns what
// Java receives.
JNIEXPORT jstring JNICALL PROBE(getString)(JNIEnv* env, jclass, jstring k) {
    return JavaString(env, engine::SettingsStore::shared().getString(key(env, k))).release();
}

JNIEXPORT void JNICALL PROBE(setInt)(JNIEnv* env, jclass, jstring k, jint value) {
    engine::SettingsStore::shared().setInt(key(env, k), value);
}

JNIEXPORT void JNICALL PROBE(setBool)(JNIEnv* env, jclass, jstring k, jboolean value) {
    engine::SettingsStore::shared().setBool(key(env, k), value != JNI_FALSE);
}

JNIEXPORT void JNICALL PROBE(setString)(JNIEnv* env, jclass, jstring k, jstring value) {
    engine::SettingsStore::shared().setString(key(env, k), stringFromJava(env, value));
}

// Compares the VM pointer held by the games services with the one the JNI glue holds.
JNIEXPORT jboolean JNICALL PROBE(gamesServicesHaveVm)(JNIEnv*, jclass) {
    return gpg::AndroidInitialization::GetJavaVM() == platform::jni::javaVM();
}

JNIEXPORT jboolean JNICALL PROBE(audioRunning)(JNIEnv*, jclass) { return platform::AudioKit::instance().running(); }

JNIEXPORT void JNICALL PROBE(installRecordingHooks)(JNIEnv*, jclass) { installRecordingHooks(); }

// Each call returns just the entries since the last one, so a test can call it first to drop
// leftovers.
JNIEXPORT jobjectArray JNICALL PROBE(takeHookCalls)(JNIEnv* env, jclass) {
    return textsToJava(env, hookRecord().take());
}

// The harness's main thread plays the frame loop.
JNIEXPORT void JNICALL PROBE(runFrames)(JNIEnv*, jclass, jint frames) {
    // Each round passes a sixtieth of a second, so 60 frames stand for one second however quickly
    // the loop runs.
    for (int i = 0; i < frames; ++i) engine::FrameQueue::shared().drain(1.0f / 60.0f);
}

JNIEXPORT void JNICALL PROBE(clearFrameQueue)(JNIEnv*, jclass) { engine::FrameQueue::shared().clear(); }

// Sends the text through both conversions, Java to native and back, so the test can compare it
// with what it passed in.
JNIEXPORT jstring JNICALL PROBE(roundTrip)(JNIEnv* env, jclass, jstring text) {
    return JavaString(env, stringFromJava(env, text)).release();
}

// Returns the bytes of the native string as they are, which shows its encoding where roundTrip
// would hide two errors that cancel out.
JNIEXPORT jbyteArray JNICALL PROBE(utf8Of)(JNIEnv* env, jclass, jstring text) {
    const std::string utf8 = stringFromJava(env, text);
    jbyteArray bytes = env->NewByteArray(static_cast<jsize>(utf8.size()));
    env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8.size()), reinterpret_cast<const jbyte*>(utf8.data()));
    return bytes;
}

JNIEXPORT void JNICALL PROBE(startLogCapture)(JNIEnv*, jclass) {
    std::lock_guard lock(logLines().mutex);
    // The old capture must end first. The assignment below alone would construct the new one while
    // the old one still existed.
    logLines().capture.reset();
    logLines().capture = std::make_unique<platform::LogCapture>();
}

// Returns the captured lines as "tag: message" and ends the capture. Without a running capture the
// array is empty.
JNIEXPORT jobjectArray JNICALL PROBE(takeLogLines)(JNIEnv* env, jclass) {
    std::vector<std::string> texts;
    {
        // The inner block drops the lock before the Java strings are built, so no JNI call is made
        // while holding it.
        std::lock_guard lock(logLines().mutex);
        if (logLines().capture) {
            for (const auto& line : logLines().capture->lines()) texts.push_back(line.tag + ": " + line.message);
        }
        logLines().capture.reset();
    }
    return textsToJava(env, texts);
}

#undef PROBE

}  // extern "C"
