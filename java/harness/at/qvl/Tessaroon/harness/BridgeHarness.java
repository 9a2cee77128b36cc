package at.qvl.Tessaroon.harness;

/**
 * Loads libfreecell.so as the activity does and drives it. "full" runs against the stand-in
 * activity; "bare" against an activity class without any of the methods the library calls.
 * Prints "N passed, M failed" and exits non-zero on any failure.
 */
public final class BridgeHarness {
    private BridgeHarness() {}

    public static void main(String[] args) throws Exception {
        final boolean bare = args.length > 0 && args[0].equals("bare");
        Class.forName("at.qvl.Tessaroon.AppActivity");  // its static initialiser loads the library
        System.loadLibrary("freecell_jvmprobe");
        final Check check = new Check();
        check.group("load hook", () -> {
            check.that(BridgeProbe.loadHookRan(), "load hook kept the VM and the activity class");
            check.that(BridgeProbe.gamesServicesHaveVm(), "load hook handed the VM to games services");
        });
        if (bare) {
            BareActivityTests.run(check);
        } else {
            FullActivityTests.run(check);
        }
        System.out.println(check.summary());
        System.exit(check.failed() == 0 ? 0 : 1);
    }
}
