package game.tissueball;

import java.util.Objects;

/** A tally of checks: each failure is printed as it happens, the total at the end. */
final class Checks {
    private int passed;
    private int failed;

    void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAIL: " + what);
        }
    }

    void equal(Object expected, Object actual, String what) {
        check(Objects.equals(expected, actual), what + ": expected " + expected + ", got " + actual);
    }

    /** Prints the closing line; the process's exit status. */
    int finish() {
        System.out.println(passed + " passed, " + failed + " failed");
        return failed == 0 ? 0 : 1;
    }
}
