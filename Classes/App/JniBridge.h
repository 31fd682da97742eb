#pragma once
// The library as a Java application sees it: the VM kept at load time, the activity class whose
// static methods answer the game's host calls, and a software surface to draw on when the
// application hands over no renderer of its own (a JVM without a display).
#include <jni.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class JniBridge {
public:
    // The class whose static methods the game calls, by its JNI name.
    static constexpr const char* kActivityClass = "game/tissueball/TissueActivity";

    static JniBridge& getInstance();

    // Library load: keeps the VM, finds the activity class through the loading class's loader and
    // registers the host methods. Returns the JNI version the library needs.
    jint onLoad(JavaVM* vm);
    void onUnload();
    jint loadVersion() const { return loadVersion_; }

    // The activity class, if it could not be found at load time: a static native of the activity
    // hands over its own class.
    void adoptActivityClass(JNIEnv* env, jclass activity);

    // Renderer initialisation: the first call without a renderer handed over makes the software one.
    void initRenderer(int width, int height);
    // Drops the software renderer; the game must already be shut down.
    void releaseRenderer();

    // The calling thread's environment, attaching the thread to the VM when it is not yet (it is
    // detached again when the thread ends). Null without a VM.
    JNIEnv* currentEnv();

    // Calls the activity's static method; 0 when the lookup fails or the method throws.
    int64_t callStatic(const std::string& name, const std::string& signature, const std::vector<int64_t>& args);

private:
    struct SdlDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    JniBridge() = default;
    void registerHostMethods();

    JavaVM* vm_ = nullptr;
    jint loadVersion_ = 0;
    // A global reference, released at unload: the VM may be gone when static destructors run.
    jclass activity_ = nullptr;
    std::unique_ptr<SDL_Surface, SdlDeleter> surface_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;  // destroyed before the surface it draws on
};
