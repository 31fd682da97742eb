package game.tissueball;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the phone application's activity: it loads the game library, declares the
 * activity's native entries, and answers the game's host calls through its static methods, which
 * the game looks up by name and signature. Every call is recorded for the test.
 *
 * <p>Two methods are left out or wrong on purpose, as an application may have them: there is no
 * getCountOfGift, and isExistPromotionReward returns an int where the game asks for a boolean.
 * The gift box throws, as a broken store screen might. The game must go on with its defaults.
 */
public final class TissueActivity {
    static {
        System.loadLibrary("tissueball");
    }

    private TissueActivity() {}

    // ---- Native entries of the activity ----

    /** Where the packaged resources are and the directory the game may write (asset and files dirs). */
    public static native void nativeSetPaths(String resources, String writable);

    /** The store delivered a purchase: the product id the game asked for and a count. */
    public static native void nativeOnItemProvide(long productId, int count);

    /** The start-up service the game asked for through startQorAPI has finished. */
    public static native void nativeOnQorAPIComplete();

    // ---- What this host answers, and what it heard ----

    /** One call of a host method, with the thread that made it. */
    public record Call(String text, String thread) {}

    /** The market code getMarketCode answers. */
    static volatile int marketCode = 0;

    private static final List<Call> calls = new ArrayList<>();

    static synchronized List<Call> takeCalls() {
        final List<Call> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    private static synchronized void record(String text) {
        calls.add(new Call(text, Thread.currentThread().getName()));
    }

    // ---- Host static methods the game calls ----

    public static void startQorAPI() {
        record("startQorAPI");
    }

    public static void startBanner() {
        record("startBanner");
    }

    public static void startQorStore() {
        record("startQorStore");
    }

    public static void startGiftBox() {
        record("startGiftBox");
        throw new IllegalStateException("the gift box is closed");
    }

    public static void purchase(long productId, boolean flag) {
        record("purchase " + productId + " " + flag);
    }

    public static int getMarketCode() {
        record("getMarketCode");
        return marketCode;
    }

    public static boolean isLastestVersion() {
        record("isLastestVersion");
        return true;
    }

    /** The wrong signature, "()I": the game's lookup of "()Z" must miss it. */
    public static int isExistPromotionReward() {
        record("isExistPromotionReward");
        return 1;
    }

    public static void vibrate(long milliseconds) {
        record("vibrate " + milliseconds);
    }

    /** A save of the progress failed: the application tells the player. */
    public static void onSaveFailed() {
        record("onSaveFailed");
    }
}
