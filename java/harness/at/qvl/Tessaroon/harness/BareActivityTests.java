package at.qvl.Tessaroon.harness;

/** An activity without the methods: every wrapper is a no-op, boolean ones answer false. */
final class BareActivityTests {
    private BareActivityTests() {}

    static void run(Check check) {
        check.group("wrappers without activity methods", () -> {
            for (WrapperCase c : WrapperCase.ALL) {
                check.equal(BridgeProbe.callWrapper(c.wrapper(), c.texts(), c.ints()), 0, c.wrapper() + " without its method");
            }
        });
        check.group("native threads without activity methods", () ->
                check.equal(BridgeProbe.callFromNativeThreads(4, 10, "at.qvl.Tessaroon"), 0, "isPKGID from native threads"));
    }
}
