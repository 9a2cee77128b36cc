package at.qvl.Tessaroon.harness;

import java.util.Objects;

/** Counts passed and failed checks; a group that throws counts as one failure. */
final class Check {
    private int passed;
    private int failed;

    void that(boolean condition, String what) {
        if (condition) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAIL: " + what);
        }
    }

    void equal(Object actual, Object expected, String what) {
        that(Objects.equals(actual, expected), what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    void group(String name, Runnable body) {
        try {
            body.run();
        } catch (Throwable error) {
            ++failed;
            System.out.println("FAIL: " + name + " threw " + error);
            error.printStackTrace(System.out);
        }
    }

    int failed() {
        return failed;
    }

    String summary() {
        return passed + " passed, " + failed + " failed";
    }
}
