package at.qvl.Tessaroon.harness;

/** Native helpers of the harness, in a library linked against libfreecell.so. */
final class BridgeProbe {
    private BridgeProbe() {}

    static native boolean loadHookRan();
    /** 1 or 0 for the wrapper's answer (0 for void ones), 2 with an exception left pending, -1 unknown. */
    static native int callWrapper(String wrapper, String[] texts, int[] ints);
    /** Calls isPKGID(text) and showAd from native threads; the number of true answers. */
    static native int callFromNativeThreads(int threads, int callsEach, String text);

    static native int getInt(String key);
    static native boolean getBool(String key);
    static native String getString(String key);
    static native void setInt(String key, int value);
    static native void setBool(String key, boolean value);
    static native void setString(String key, String value);

    static native boolean gamesServicesHaveVm();
    static native boolean audioRunning();
    static native void installRecordingHooks();
    static native String[] takeHookCalls();
    /** Runs frames of 1/60 s on this thread, which plays the frame loop. */
    static native void runFrames(int frames);
    static native void clearFrameQueue();

    static native String roundTrip(String text);
    static native byte[] utf8Of(String text);

    static native void startLogCapture();
    static native String[] takeLogLines();
}
