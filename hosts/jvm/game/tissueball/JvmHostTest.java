package game.tissueball;

import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Runs the game library in this JVM as a phone application would, headless: launch, the start-up
 * service, the prologue and the menu by touches, two store purchases and a delivery, a save
 * that fails, the host queries, the background and back, and a new graphics context. Everything runs on this thread,
 * which plays the application's drawing thread.
 *
 * <p>Usage: java -Djava.library.path=LIBDIR -Dtissueball.resources=DIR game.tissueball.JvmHostTest
 */
public final class JvmHostTest {
    private static final int WIDTH = 960;
    private static final int HEIGHT = 640;
    private static final int FRAMES_PER_SECOND = 60;
    private static final int JNI_VERSION_1_4 = 0x00010004;

    private final Checks checks = new Checks();
    private final Path writable;

    private JvmHostTest(Path writable) {
        this.writable = writable;
    }

    public static void main(String[] args) throws IOException {
        final String resources = System.getProperty("tissueball.resources");
        if (resources == null) {
            System.out.println("FAIL: no -Dtissueball.resources=DIR given");
            System.exit(2);
        }
        final Path writable = Files.createTempDirectory("tissueball-jvm-");
        int status;
        try {
            status = new JvmHostTest(writable).run(resources);
        } catch (RuntimeException | Error e) {
            e.printStackTrace(System.out);
            System.out.println("FAIL: the host stopped: " + e);
            status = 1;
        } finally {
            removeTree(writable);
        }
        System.exit(status);
    }

    private int run(String resources) {
        TissueActivity.nativeSetPaths(resources, writable.toString());
        checks.equal(JNI_VERSION_1_4, TissueDebug.nativeOnLoadVersion(), "JNI_OnLoad's version");

        launchAndCompleteStartup();
        pageThroughThePrologue();
        useTheMenu();
        buyAndReceiveMedals();
        failToSave();
        askTheHostQueries();
        leaveAndReturn();
        recreateTheGraphicsContext();

        TissueDebug.nativeShutdown();
        return checks.finish();
    }

    // ---- The scenario ----

    private void launchAndCompleteStartup() {
        TissueRenderer.nativeInit(WIDTH, HEIGHT);
        checks.equal(1, count("startQorAPI"), "the launch asks for the start-up service once");
        seconds(2.0);
        checks.equal("LogoScene", scene(), "the start-up scene waits for the service");

        TissueActivity.nativeOnQorAPIComplete();
        seconds(6.5);  // the rating notice and the logo
        checks.equal("PrologueScene", scene(), "a first run goes on to the prologue after the start-up screens");
    }

    private void pageThroughThePrologue() {
        for (int page = 1; page <= 4; page++) {
            drag(800, 320, 300, 320, 0.3);
            seconds(0.8);
        }
        tapPicture("img/right_button.png");
        seconds(1.0);
        checks.equal("TitleScene", scene(), "the prologue's next button leads to the title");
        seconds(3.0);  // the intro, until the menu has flown in
    }

    private void useTheMenu() {
        tapPicture("img/present_button.png");
        checks.equal(1, count("startGiftBox"), "the present button opens the host's gift box");
        checks.equal("TitleScene", scene(), "a host method that throws leaves the game running");
        tapPicture("img/free_medal_button.png");
        checks.equal(1, count("startQorStore"), "the free medal button opens the host's store");

        tapPicture("img/start_button.png");  // the first start shows the help pages
        TissueRenderer.nativeKeyBack();
        frames(1);
        seconds(1.0);
        checks.equal("StageScene", scene(), "closing the help pages with the back key goes on to the map");
    }

    private void buyAndReceiveMedals() {
        tapPicture("img/medal_tap.png");
        seconds(0.5);

        TissueActivity.marketCode = 3;
        tapPicture("img/buy_button.png");
        final String flagged = lastPurchase();
        checks.check(flagged != null && flagged.endsWith(" true"), "market 3 buys with the flag true: " + flagged);

        TissueActivity.marketCode = 0;
        tapPicture("img/buy_button.png");
        final String plain = lastPurchase();
        checks.check(plain != null && plain.endsWith(" false"), "market 0 buys with the flag false: " + plain);
        if (plain == null) return;

        final long productId = Long.parseLong(plain.split(" ")[1]);
        final long before = TissueDebug.medals(TissueDebug.dumpState());
        TissueActivity.nativeOnItemProvide(productId, 2);
        frames(1);
        checks.equal(before + 200, TissueDebug.medals(TissueDebug.dumpState()),
                "two packs of 100 medals are credited at the next frame");
        checks.check(Files.exists(writable.resolve("data.sav")), "the credit is saved");
        seconds(0.5);
    }

    /** A directory where the save file goes: the next save fails, and the application hears of it. */
    private void failToSave() {
        final Path save = writable.resolve("data.sav");
        final long before = TissueDebug.medals(TissueDebug.dumpState());
        try {
            Files.delete(save);
            Files.createDirectories(save.resolve("in-the-way"));
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
        TissueActivity.takeCalls();
        TissueActivity.nativeOnItemProvide(2266L, 1);
        frames(1);
        checks.equal(1, count("onSaveFailed"), "a failed save is told to the application");
        checks.equal(before + 100, TissueDebug.medals(TissueDebug.dumpState()), "the credit stays in memory");
        removeTree(save);
        seconds(0.5);
    }

    private void askTheHostQueries() {
        record Query(String name, int marketCode, int expected, String why) {}
        final Query[] queries = {
            new Query("getMarketCode", 5, 5, "the market code is the host's answer"),
            new Query("isLastestVersion", 0, 1, "a boolean answer passes through"),
            new Query("isExistPromotionReward", 0, 0, "a method of another signature is not called"),
            new Query("getCountOfGift", 0, 0, "a method the host lacks gives the default"),
        };
        for (final Query query : queries) {
            TissueActivity.marketCode = query.marketCode();
            for (final boolean newThread : new boolean[] {false, true}) {
                final String where = query.name() + (newThread ? " from a new thread" : "");
                try {
                    final int answer = newThread ? TissueDebug.nativeHostQueryOnNewThread(query.name())
                                                 : TissueDebug.nativeHostQuery(query.name());
                    checks.equal(query.expected(), answer, where + ": " + query.why());
                } catch (Throwable pending) {
                    checks.check(false, where + " left a Java exception pending: " + pending);
                }
            }
        }
        TissueActivity.marketCode = 0;
        final List<TissueActivity.Call> heard = TissueActivity.takeCalls();
        final List<String> threads = new ArrayList<>();
        for (final TissueActivity.Call call : heard) {
            if (call.text().equals("getMarketCode")) threads.add(call.thread());
        }
        checks.check(threads.size() == 2 && threads.get(0).equals(Thread.currentThread().getName())
                        && !threads.get(1).equals(threads.get(0)),
                "the new thread reached the host through the VM: " + threads);
        checks.equal(0, count(heard, "isExistPromotionReward"), "the wrongly typed method was never called");
    }

    private void leaveAndReturn() {
        TissueRenderer.nativeOnPause();
        seconds(0.5);
        final String away = TissueDebug.dumpState();
        checks.equal("true", TissueDebug.musicField(away, "paused"), "the music pauses in the background");
        TissueRenderer.nativeOnResume();
        frames(1);
        final String back = TissueDebug.dumpState();
        checks.equal("false", TissueDebug.musicField(back, "paused"), "the music resumes in front");
        checks.equal("StageScene", scene(), "the map is still there after the background");
    }

    private void recreateTheGraphicsContext() {
        final long medals = TissueDebug.medals(TissueDebug.dumpState());
        TissueRenderer.nativeInit(WIDTH, HEIGHT);
        seconds(0.5);
        // A second finger that the system takes back.
        TissueRenderer.nativeTouchesBegin(1, 100, 100);
        frames(1);
        TissueRenderer.nativeTouchesCancel(1, 100, 100);
        frames(1);
        final String state = TissueDebug.dumpState();
        checks.equal("StageScene", TissueDebug.scene(state), "a new graphics context rebuilds nothing");
        checks.equal(medals, TissueDebug.medals(state), "and keeps the progress");
        checks.equal(0, count("startQorAPI"), "and does not launch again");
    }

    // ---- Driving the game ----

    private void frames(int count) {
        for (int i = 0; i < count; i++) TissueRenderer.nativeRender();
    }

    private void seconds(double seconds) {
        frames((int) Math.round(seconds * FRAMES_PER_SECOND));
    }

    private void tap(float x, float y) {
        TissueRenderer.nativeTouchesBegin(0, x, y);
        frames(1);
        TissueRenderer.nativeTouchesEnd(0, x, y);
        frames(1);
    }

    private void tapPicture(String image) {
        final float[] at = TissueDebug.nativeFindPicture(image);
        if (at == null) throw new IllegalStateException(image + " is not on the screen (" + scene() + ")");
        tap(at[0], at[1]);
    }

    private void drag(float x1, float y1, float x2, float y2, double seconds) {
        final int steps = Math.max(1, (int) Math.round(seconds * FRAMES_PER_SECOND));
        TissueRenderer.nativeTouchesBegin(0, x1, y1);
        for (int i = 1; i <= steps; i++) {
            frames(1);
            final float t = (float) i / steps;
            TissueRenderer.nativeTouchesMove(0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        }
        TissueRenderer.nativeTouchesEnd(0, x2, y2);
        frames(1);
    }

    private static String scene() {
        return TissueDebug.scene(TissueDebug.dumpState());
    }

    // ---- What the host heard ----

    /** How many calls of the method came in since the last look. */
    private static int count(String method) {
        return count(TissueActivity.takeCalls(), method);
    }

    private static int count(List<TissueActivity.Call> calls, String method) {
        int n = 0;
        for (final TissueActivity.Call call : calls) {
            if (call.text().equals(method) || call.text().startsWith(method + " ")) n++;
        }
        return n;
    }

    /** The last purchase asked for since the last look. */
    private static String lastPurchase() {
        String last = null;
        for (final TissueActivity.Call call : TissueActivity.takeCalls()) {
            if (call.text().startsWith("purchase ")) last = call.text();
        }
        return last;
    }

    private static void removeTree(Path root) {
        try (Stream<Path> paths = Files.walk(root)) {
            paths.sorted(Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }
}
