package game.tissueball;

/**
 * Stands in for the application's renderer (a GLSurfaceView.Renderer on a phone): the natives the
 * thread that draws calls. Touches are in surface pixels, origin top left, each with the id of
 * its finger.
 */
public final class TissueRenderer {
    static {
        System.loadLibrary("tissueball");
    }

    private TissueRenderer() {}

    /** The surface is ready: the first call launches the game, a later one only restores graphics. */
    public static native void nativeInit(int width, int height);

    /** One frame, drawn; call it once a display frame at 60 frames a second. */
    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    public static native void nativeKeyBack();

    /** The application leaves for the background. */
    public static native void nativeOnPause();

    /** The application is back in front. */
    public static native void nativeOnResume();
}
