package at.qvl.Tessaroon.harness;

import at.qvl.Tessaroon.AppActivity;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Set;
import java.util.concurrent.CountDownLatch;

/** The library against the stand-in activity. */
final class FullActivityTests {
    private FullActivityTests() {}

    private static final String NATIVE_THREAD = "native-attached";
    private static final AppActivity ACTIVITY = new AppActivity();

    static void run(Check check) {
        BridgeProbe.installRecordingHooks();
        check.group("wrappers", () -> wrappers(check));
        check.group("throwing activity methods", () -> throwingMethods(check));
        check.group("wrappers from native threads", () -> wrappersFromNativeThreads(check));
        check.group("natives from eight Java threads", () -> nativesFromJavaThreads(check));
        check.group("reward", () -> reward(check));
        check.group("settings natives", () -> settingsNatives(check));
        check.group("notification text and title", () -> notification(check));
        check.group("natives reaching the frame loop", () -> frameLoopNatives(check));
        check.group("natives handed to subsystems", () -> subsystemNatives(check));
        check.group("setBG", () -> customBackground(check));
        check.group("modified UTF-8", () -> texts(check));
    }

    private static List<String> hookCalls() {
        return Arrays.asList(BridgeProbe.takeHookCalls());
    }

    private static String logText() {
        return String.join("\n", BridgeProbe.takeLogLines());
    }

    private static void wrappers(Check check) {
        AppActivity.takeCalls();
        for (WrapperCase c : WrapperCase.ALL) {
            if (c.returnsBool()) AppActivity.setAnswer(c.method(), true);
            check.equal(BridgeProbe.callWrapper(c.wrapper(), c.texts(), c.ints()), c.returnsBool() ? 1 : 0, c.wrapper() + " result");
            List<AppActivity.Call> calls = AppActivity.takeCalls();
            check.equal(calls.size(), 1, c.wrapper() + " call count");
            if (calls.size() != 1) continue;
            check.equal(calls.get(0).method(), c.method(), c.wrapper() + " method");
            check.equal(calls.get(0).args(), c.expectedArgs(), c.wrapper() + " arguments");
            check.equal(calls.get(0).thread(), Thread.currentThread().getName(), c.wrapper() + " thread");
            if (c.returnsBool()) {
                AppActivity.setAnswer(c.method(), false);
                check.equal(BridgeProbe.callWrapper(c.wrapper(), c.texts(), c.ints()), 0, c.wrapper() + " false answer");
                AppActivity.takeCalls();
            }
        }
        check.equal(BridgeProbe.callWrapper("sendEventJNI", new String[] {"c", "a", "l", "v"}, new int[0]), 0, "sendEventJNI");
        check.equal(AppActivity.takeCalls().size(), 0, "sendEventJNI makes no call");
    }

    private static void throwingMethods(Check check) {
        record Case(String wrapper, String method, String[] texts) {}
        List<Case> cases = List.of(
                new Case("isTablet", "isTablet", new String[0]),
                new Case("isPKGID", "isPKGID", new String[] {"at.qvl.Tessaroon"}),
                new Case("showAd", "showAd", new String[0]));
        for (Case c : cases) {
            AppActivity.setAnswer(c.method(), true);
            AppActivity.setThrowingMethod(c.method());
            BridgeProbe.startLogCapture();
            check.equal(BridgeProbe.callWrapper(c.wrapper(), c.texts(), new int[0]), 0, c.wrapper() + " that throws answers false, nothing pending");
            String log = logText();
            check.that(log.contains("Java exception in " + c.method()) && log.contains("fails on purpose"), c.wrapper() + " exception logged: " + log);
            AppActivity.setThrowingMethod("");
            check.equal(BridgeProbe.callWrapper(c.wrapper(), c.texts(), new int[0]), c.method().equals("showAd") ? 0 : 1, c.wrapper() + " after the exception");
            check.equal(AppActivity.takeCalls().size(), 2, c.wrapper() + " reached the activity both times");
            AppActivity.setAnswer(c.method(), false);
        }
    }

    private static void wrappersFromNativeThreads(Check check) {
        final int threads = 8;
        final int callsEach = 200;
        AppActivity.takeCalls();
        AppActivity.setAnswer("isPKGID", true);
        check.equal(BridgeProbe.callFromNativeThreads(threads, callsEach, "at.qvl.Tessaroon"), threads * callsEach, "true answers");
        AppActivity.setAnswer("isPKGID", false);
        List<AppActivity.Call> calls = AppActivity.takeCalls();
        check.equal(calls.size(), 2 * threads * callsEach, "calls from native threads");
        check.equal(calls.stream().filter(c -> c.method().equals("isPKGID") && c.args().equals(List.of("at.qvl.Tessaroon"))).count(),
                (long) threads * callsEach, "isPKGID calls with their argument");
        check.that(calls.stream().allMatch(c -> c.thread().equals(NATIVE_THREAD)), "calls came from attached native threads");
        Set<Thread> live = Thread.getAllStackTraces().keySet();
        check.that(live.stream().noneMatch(t -> t.getName().equals(NATIVE_THREAD)), "native threads were detached when they ended");
    }

    private static void nativesFromJavaThreads(Check check) {
        final int threads = 8;
        final int callsEach = 1000;
        BridgeProbe.setInt("tempGems", 0);
        CountDownLatch start = new CountDownLatch(1);
        List<Thread> workers = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final int index = t;
            Thread worker = new Thread(() -> {
                try {
                    start.await();
                } catch (InterruptedException e) {
                    throw new RuntimeException(e);
                }
                for (int i = 0; i < callsEach; ++i) {
                    AppActivity.nativeRewardUser(1);
                    AppActivity.nativeSetGameName("edition-" + index);
                    AppActivity.nativeSetInches(index);
                }
            });
            workers.add(worker);
            worker.start();
        }
        start.countDown();
        for (Thread worker : workers) {
            try {
                worker.join();
            } catch (InterruptedException e) {
                throw new RuntimeException(e);
            }
        }
        check.equal(BridgeProbe.getInt("tempGems"), threads * callsEach, "no reward lost");
        check.equal(BridgeProbe.getInt("currentCredits"), 1, "currentCredits");
        check.that(BridgeProbe.getString("GamePKGName").matches("edition-[0-7]"), "GamePKGName is one whole write");
        int inches = BridgeProbe.getInt("Inches");
        check.that(inches >= 0 && inches < threads, "Inches is one of the writes");
    }

    private static void reward(Check check) {
        record Case(String what, int start, int[] amounts, int gems, int credits) {}
        List<Case> cases = List.of(
                new Case("5 then 3", 10, new int[] {5, 3}, 18, 3),
                new Case("saturates up", Integer.MAX_VALUE - 2, new int[] {5}, Integer.MAX_VALUE, 5),
                new Case("saturates down", Integer.MIN_VALUE + 1, new int[] {-5}, Integer.MIN_VALUE, -5));
        for (Case c : cases) {
            BridgeProbe.setInt("tempGems", c.start());
            for (int amount : c.amounts()) AppActivity.nativeRewardUser(amount);
            check.equal(BridgeProbe.getInt("tempGems"), c.gems(), c.what() + " tempGems");
            check.equal(BridgeProbe.getInt("currentCredits"), c.credits(), c.what() + " currentCredits");
        }
    }

    private static void settingsNatives(Check check) {
        AppActivity.nativeSetInches(7);
        check.equal(BridgeProbe.getInt("Inches"), 7, "Inches");
        AppActivity.nativeSetRealDisplaySize(1080, 1920);
        check.equal(BridgeProbe.getInt("DWidth"), 1080, "DWidth");
        check.equal(BridgeProbe.getInt("DHeight"), 1920, "DHeight");
        BridgeProbe.setBool("realMultiTask", true);
        AppActivity.nativeDisableMultitaskStart();
        check.equal(BridgeProbe.getBool("realMultiTask"), false, "realMultiTask");
        AppActivity.nativeOfferwallAvailable(true);
        check.equal(BridgeProbe.getBool("offerwallAvailable"), true, "offerwallAvailable on");
        AppActivity.nativeOfferwallAvailable(false);
        check.equal(BridgeProbe.getBool("offerwallAvailable"), false, "offerwallAvailable off");
        AppActivity.nativeSetRewardAmount(25);
        check.equal(BridgeProbe.getInt("rewardAmount"), 25, "rewardAmount");
        AppActivity.nativeSetGameName(null);
        check.equal(BridgeProbe.getString("GamePKGName"), "", "a null name is stored empty");
    }

    private static void notification(Check check) {
        record Case(String packageId, String title, String text) {}
        List<Case> cases = List.of(
                new Case("at.qvl.Kelmarrow", "Spider Solitaire", "text of localTxt"),
                new Case("at.qvl.Ostrivane", "Pyramid Solitaire", "text of localTxtSpi"),
                new Case("at.qvl.Vondrabel", "Solitaire", "text of localTxtKlo"),
                new Case("at.qvl.Tessaroon", "Freecell", "text of localTxtFre"),
                new Case("", "", ""),
                new Case("at.qvl.tessaroon", "", ""));
        for (Case c : cases) {
            AppActivity.nativeSetGameName(c.packageId());
            check.equal(AppActivity.nativeGetNotiTitle(), c.title(), "title for '" + c.packageId() + "'");
            check.equal(AppActivity.nativeGetNotiText(), c.text(), "text for '" + c.packageId() + "'");
        }
    }

    private static void frameLoopNatives(Check check) {
        hookCalls();
        AppActivity.nativeStartNewGame(true);
        AppActivity.nativeStartNewGame(true);
        BridgeProbe.runFrames(11);
        check.equal(hookCalls(), List.of(), "no new game before 0.2 s");
        BridgeProbe.runFrames(2);
        check.equal(hookCalls(), List.of("newgame replay"), "two requests give one replay");
        AppActivity.nativeStartNewGame(false);
        BridgeProbe.runFrames(13);
        check.equal(hookCalls(), List.of("newgame fresh"), "a later request gives a new game");
        AppActivity.nativeStartNewGame(true);
        BridgeProbe.clearFrameQueue();
        AppActivity.nativeStartNewGame(false);
        BridgeProbe.runFrames(13);
        check.equal(hookCalls(), List.of("newgame fresh"), "a dropped request does not block the next");

        AppActivity.nativeChangeBottomUI(3);
        check.equal(hookCalls(), List.of("bottom 3"), "bottom bar variant, written at once");

        AppActivity.nativeInitGPG(ACTIVITY);
        check.equal(hookCalls(), List.of(), "games services wait for the frame loop");
        System.gc();
        BridgeProbe.runFrames(1);
        check.equal(hookCalls(), List.of("gpg activity"), "games services get the activity on the frame loop");
    }

    private static void subsystemNatives(Check check) {
        hookCalls();
        AppActivity.nativeOnStart();
        AppActivity.nativeOnActivityResult(ACTIVITY, 9001, -1, null);
        AppActivity.nativeTest();
        AppActivity.nativeOnStop();
        AppActivity.nativeOrientationChange();
        AppActivity.nativeOfferwallClosed();
        check.equal(hookCalls(), List.of("foreground"), "hooks in call order");
        check.equal(BridgeProbe.audioRunning(), false, "audio kit before InitCricket");
        AppActivity.InitCricket(ACTIVITY);
        check.equal(BridgeProbe.audioRunning(), true, "InitCricket starts the audio kit");
    }

    private static void customBackground(Check check) {
        record Case(String what, int[] pixels, int width, int height, String path, int rotation, String handed, String loggedPath) {}
        final String emojiPath = "/bilder/\uD83C\uDCA1.png";
        final int[] six = {0x11223344, 2, 3, 4, 5, 0xFFEEDDCC};
        List<Case> cases = List.of(
                new Case("3 x 2", six, 3, 2, "/sdcard/bg.png", 1, "bg 3x2 rot=1 first=11223344 last=ffeeddcc count=6", "/sdcard/bg.png"),
                new Case("longer array", new int[] {9, 8, 7, 6, 5, 4, 3, 2}, 2, 3, "/sdcard/long.png", 0, "bg 2x3 rot=0 first=00000009 last=00000004 count=6", "/sdcard/long.png"),
                new Case("null array", null, 3, 2, "/sdcard/null.png", 0, null, "/sdcard/null.png"),
                new Case("short array", new int[5], 3, 2, "/sdcard/short.png", 0, null, "/sdcard/short.png"),
                new Case("zero width", new int[4], 0, 2, "/sdcard/zero.png", 0, null, "/sdcard/zero.png"),
                new Case("negative sizes", six, -2, -3, "/sdcard/negative.png", 0, null, "/sdcard/negative.png"),
                new Case("product wraps to 0", new int[1], 65536, 65536, "/sdcard/wrap.png", 0, null, "/sdcard/wrap.png"),
                new Case("product above int", new int[4], 46341, 46341, "/sdcard/huge.png", 0, null, "/sdcard/huge.png"),
                new Case("null path", new int[] {7}, 1, 1, null, 0, "bg 1x1 rot=0 first=00000007 last=00000007 count=1", ""),
                new Case("non-BMP path", new int[] {1}, 1, 1, emojiPath, 0, "bg 1x1 rot=0 first=00000001 last=00000001 count=1", emojiPath));
        hookCalls();
        for (Case c : cases) {
            BridgeProbe.startLogCapture();
            AppActivity.setBG(c.pixels(), c.width(), c.height(), c.path(), c.rotation());
            // The checked copy goes to the settings screen's pending image on the caller's thread.
            check.equal(hookCalls(), c.handed() == null ? List.of() : List.of(c.handed()), c.what() + ": handed over");
            // The picked file's path is only logged: the settings screen keeps the image in a file of its own.
            check.equal(BridgeProbe.getString("BackgroundImage"), "", c.what() + ": no path stored");
            String log = logText();
            check.that(log.contains(" -------------- gesaved " + c.loggedPath()), c.what() + ": picked-path line in " + log);
            check.equal(log.contains("refused"), c.handed() == null, c.what() + ": refusal logged");
        }
    }

    private static void texts(Check check) {
        List<String> samples = List.of("", "Freecell", "a\u0000b", "\u00e9\u20ac", WrapperCase.EMOJI,
                "\uD834\uDD1E clef", "\uDBFF\uDFFF", "\u0000");
        for (String s : samples) {
            String label = "text " + s.codePoints().mapToObj(Integer::toHexString).toList();
            check.equal(BridgeProbe.roundTrip(s), s, label + " round trip");
            check.that(Arrays.equals(BridgeProbe.utf8Of(s), s.getBytes(StandardCharsets.UTF_8)), label + " as UTF-8");
            AppActivity.nativeSetGameName(s);
            check.equal(BridgeProbe.getString("GamePKGName"), s, label + " through the settings store");
        }
        check.equal(BridgeProbe.roundTrip(null), "", "null text");
        check.equal(BridgeProbe.roundTrip("a\uD800b"), "a\uFFFDb", "lone surrogate");
    }
}
