package game.tissueball;

import java.nio.charset.StandardCharsets;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** Inspection of the running game for the test host; no application declares these. */
final class TissueDebug {
    static {
        System.loadLibrary("tissueball");
    }

    private TissueDebug() {}

    /** What JNI_OnLoad returned. */
    static native int nativeOnLoadVersion();

    /** The game's state as one line of JSON, in UTF-8. */
    static native byte[] nativeDumpState();

    /** The game's answer to a host query (getMarketCode, isLastestVersion, ...); booleans as 0 and 1. */
    static native int nativeHostQuery(String query);

    /** The same, asked from a new native thread that the game must attach to the VM. */
    static native int nativeHostQueryOnNewThread(String query);

    /** Centre of a picture of the running scene in surface pixels, or null. */
    static native float[] nativeFindPicture(String image);

    /** Shuts the game down and drops its software renderer. */
    static native void nativeShutdown();

    static String dumpState() {
        return new String(nativeDumpState(), StandardCharsets.UTF_8);
    }

    static String field(String json, String pattern) {
        final Matcher matcher = Pattern.compile(pattern).matcher(json);
        return matcher.find() ? matcher.group(1) : null;
    }

    static String scene(String json) {
        return field(json, "\"scene\":\"(\\w*)\"");
    }

    static long medals(String json) {
        final String value = field(json, "\"medals\":(-?\\d+)");
        return value == null ? Long.MIN_VALUE : Long.parseLong(value);
    }

    static String musicField(String json, String name) {
        return field(json, "\"music\":\\{[^}]*\"" + name + "\":(\\w+)");
    }
}
