// The library's entries under their JNI names, for an application whose renderer class is
// game.tissueball.TissueRenderer and whose activity class is game.tissueball.TissueActivity.
// Each forwards to a C entry of TissueBallApi.h; the renderer's are called on the thread that
// draws the frames, and so are the activity's two events (see the README).
#include <jni.h>

#include <string>

#include "App/JniBridge.h"
#include "App/JniProbe.h"
#include "App/TissueBallApi.h"

namespace {

// Copies a Java string into a std::string. A null reference and a failed GetStringUTFChars both
// give an empty string, so callers can't tell them from empty text. The VM's buffer must be
// released once it has been copied.
std::string toString(JNIEnv* env, jstring text) {
    if (!text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return {};
    std::string out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// The game's strings are UTF-8; the VM's modified UTF-8 differs from it, so bytes cross over.
jbyteArray toBytes(JNIEnv* env, const char* text) {
    // Null text is treated as empty, so Java receives an array of length 0 and not null.
    const std::string bytes = text ? text : "";
    const jsize length = static_cast<jsize>(bytes.size());
    const jbyteArray out = env->NewByteArray(length);
    // When the array can't be allocated, null is returned with the VM's OutOfMemoryError pending,
    // and the copy must not be tried.
    if (out) env->SetByteArrayRegion(out, 0, length, reinterpret_cast<const jbyte*>(bytes.data()));
    return out;
}

}  // namespace

extern "C" {

// The VM takes the returned number as the JNI version the library needs and refuses to load the
// library if it doesn't support that version.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) { return JniBridge::getInstance().onLoad(vm); }

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) { JniBridge::getInstance().onUnload(); }

// ---- game.tissueball.TissueRenderer ----

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    JniBridge::getInstance().initRenderer(width, height);
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeRender(JNIEnv*, jclass) {
    // The step is the configured interval and not measured time: at 1/60 s, 60 calls advance the
    // game by one second however quickly they arrive.
    tb_frame(static_cast<float>(tb_animation_interval()), 1);
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x,
                                                                               jfloat y) {
    // The id goes on unchanged, like the coordinates, so matching a touch with its later moves and
    // its end is left to the game.
    tb_touch_began(id, x, y);
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x,
                                                                              jfloat y) {
    tb_touch_moved(id, x, y);
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x,
                                                                             jfloat y) {
    tb_touch_ended(id, x, y);
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y) {
    tb_touch_cancelled(id, x, y);
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeKeyBack(JNIEnv*, jclass) { tb_back_key(); }

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeOnPause(JNIEnv*, jclass) { tb_on_pause(); }

JNIEXPORT void JNICALL Java_game_tissueball_TissueRenderer_nativeOnResume(JNIEnv*, jclass) { tb_on_resume(); }

// ---- game.tissueball.TissueActivity ----

JNIEXPORT void JNICALL Java_game_tissueball_TissueActivity_nativeSetPaths(JNIEnv* env, jclass activity,
                                                                          jstring resources, jstring writable) {
    // A static native receives its own class as the second argument, which makes up for a lookup
    // that failed at load time.
    JniBridge::getInstance().adoptActivityClass(env, activity);
    // A null path is skipped, so either directory can be set without touching the other. The
    // temporary string lives only until the call returns.
    if (resources) tb_set_resource_dir(toString(env, resources).c_str());
    if (writable) tb_set_writable_dir(toString(env, writable).c_str());
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueActivity_nativeOnItemProvide(JNIEnv* env, jclass activity,
                                                                               jlong productId, jint count) {
    // The class is adopted before the event is passed on, so a host call made in response already
    // finds it.
    JniBridge::getInstance().adoptActivityClass(env, activity);
    tb_native_on_item_provide(productId, count);
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueActivity_nativeOnQorAPIComplete(JNIEnv* env, jclass activity) {
    JniBridge::getInstance().adoptActivityClass(env, activity);
    tb_native_on_qor_api_complete();
}

// ---- game.tissueball.TissueDebug: inspection for tests, not part of an application ----

JNIEXPORT jint JNICALL Java_game_tissueball_TissueDebug_nativeOnLoadVersion(JNIEnv*, jclass) {
    // Gives 0 until JNI_OnLoad has run, since that is the field's initial value.
    return JniBridge::getInstance().loadVersion();
}

JNIEXPORT jbyteArray JNICALL Java_game_tissueball_TissueDebug_nativeDumpState(JNIEnv* env, jclass) {
    char* state = tb_dump_state();
    // The text is copied into the Java array before tb_free() gives it back; the array stays valid
    // afterwards.
    const jbyteArray out = toBytes(env, state);
    tb_free(state);
    return out;
}

JNIEXPORT jint JNICALL Java_game_tissueball_TissueDebug_nativeHostQuery(JNIEnv* env, jclass, jstring query) {
    // A null query becomes an empty string, which matches no query name and so gives -1.
    return askHostQuery(toString(env, query));
}

JNIEXPORT jint JNICALL Java_game_tissueball_TissueDebug_nativeHostQueryOnNewThread(JNIEnv* env, jclass,
                                                                                  jstring query) {
    // The query is converted here, on the calling thread, because neither env nor a local
    // reference may be used on another one.
    return askHostQueryFromNewThread(toString(env, query));
}

JNIEXPORT jfloatArray JNICALL Java_game_tissueball_TissueDebug_nativeFindPicture(JNIEnv* env, jclass, jstring image) {
    const auto point = findPictureOnSurface(toString(env, image));
    // Java gets null when no scene is running or no node draws the picture; otherwise it gets two
    // floats, x and then y.
    if (!point) return nullptr;
    const jfloat xy[2] = {point->x, point->y};
    const jfloatArray out = env->NewFloatArray(2);
    if (out) env->SetFloatArrayRegion(out, 0, 2, xy);
    return out;
}

JNIEXPORT void JNICALL Java_game_tissueball_TissueDebug_nativeShutdown(JNIEnv*, jclass) {
    // The game goes first, since its engine::Renderer still wraps the SDL renderer that
    // releaseRenderer() destroys.
    tb_shutdown();
    JniBridge::getInstance().releaseRenderer();
}

}  // extern "C"
