/*
 * Carries the game's host calls into Java and brings the library up inside a Java application.
 * onLoad keeps the VM, tries to find the activity class and registers one closure per listed host
 * method. Each closure ends in callStatic, which parses the signature, converts the integer
 * arguments and calls the static method on whichever thread asked. Until the activity class is
 * known, such calls return 0. initRenderer supplies a software renderer if none was handed over,
 * then starts the native side.
 */
#include "App/JniBridge.h"

#include <optional>
#include <string_view>
#include <utility>

#include "App/HostMethods.h"
#include "App/TissueBallApi.h"
#include "engine/Director.h"
#include "engine/HostCalls.h"
#include "engine/Log.h"

namespace {

// A method signature of primitive arguments and result, which is all the host methods use.
struct Signature {
    std::string arguments;  // one type letter each
    char result = 'V';
};

bool isPrimitive(char type) { return std::string_view("ZBCSIJFD").find(type) != std::string_view::npos; }

// Splits a signature at its closing bracket, or gives nothing if it is malformed or uses an object
// or array type. For "(JZ)V" the bracket is at 3 and the size is 5, so 3 + 2 matches, the
// arguments are "JZ" and the result is 'V'.
std::optional<Signature> parseSignature(const std::string& text) {
    const auto close = text.find(')');
    // Requiring close + 2 to equal the size leaves room for exactly one result letter, which makes
    // the text.back() below the result and not the bracket.
    if (text.empty() || text.front() != '(' || close == std::string::npos || close + 2 != text.size()) return {};
    Signature signature{text.substr(1, close - 1), text.back()};
    for (const char type : signature.arguments) {
        if (!isPrimitive(type)) return {};
    }
    if (signature.result != 'V' && !isPrimitive(signature.result)) return {};
    return signature;
}

// Fills the one union member that the type letter selects, since the VM reads that member
// according to the method's signature. F and D convert the integer by value, not by bit pattern: 3
// becomes 3.0. J takes the default branch.
jvalue toJava(char type, int64_t value) {
    jvalue out{};
    switch (type) {
        case 'Z': out.z = value != 0 ? JNI_TRUE : JNI_FALSE; break;
        case 'B': out.b = static_cast<jbyte>(value); break;
        case 'C': out.c = static_cast<jchar>(value); break;
        case 'S': out.s = static_cast<jshort>(value); break;
        case 'I': out.i = static_cast<jint>(value); break;
        case 'F': out.f = static_cast<jfloat>(value); break;
        case 'D': out.d = static_cast<jdouble>(value); break;
        default: out.j = static_cast<jlong>(value); break;
    }
    return out;
}

// JNI has a separate call function for each result type, so the letter picks the function and the
// answer is widened to int64_t. Float and double results lose their fraction: 2.7 comes back as 2.
// A pending exception is left for the caller to check.
int64_t callWithResult(JNIEnv* env, jclass cls, jmethodID method, char result, const jvalue* args) {
    switch (result) {
        case 'V': env->CallStaticVoidMethodA(cls, method, args); return 0;
        case 'Z': return env->CallStaticBooleanMethodA(cls, method, args) != JNI_FALSE ? 1 : 0;
        case 'B': return env->CallStaticByteMethodA(cls, method, args);
        case 'C': return env->CallStaticCharMethodA(cls, method, args);
        case 'S': return env->CallStaticShortMethodA(cls, method, args);
        case 'I': return env->CallStaticIntMethodA(cls, method, args);
        case 'F': return static_cast<int64_t>(env->CallStaticFloatMethodA(cls, method, args));
        case 'D': return static_cast<int64_t>(env->CallStaticDoubleMethodA(cls, method, args));
        default: return env->CallStaticLongMethodA(cls, method, args);
    }
}

// What the pending exception says ("java.lang.IllegalStateException: ..."); it is cleared.
std::string takeException(JNIEnv* env) {
    const jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else because the lookups and calls below are not allowed while an
    // exception is pending. The local reference in thrown stays valid.
    env->ExceptionClear();
    if (!thrown) return {};
    std::string text = "an exception";
    const jclass type = env->GetObjectClass(thrown);
    const jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    const auto described = toString ? static_cast<jstring>(env->CallObjectMethod(thrown, toString)) : nullptr;
    // toString is Java code and can throw as well; that second exception is dropped and the
    // general text is kept.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (described) {
        if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
            text = chars;
            env->ReleaseStringUTFChars(described, chars);
        }
    }
    if (described) env->DeleteLocalRef(described);
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    return text;
}

// Detaches, at the end of the thread, a thread the library attached.
class AttachedThread {
public:
    explicit AttachedThread(JavaVM* vm) : vm_(vm) {}
    ~AttachedThread() { vm_->DetachCurrentThread(); }
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;

private:
    JavaVM* vm_;
};

}  // namespace

JniBridge& JniBridge::getInstance() {
    static JniBridge instance;
    return instance;
}

// Runs when the library is loaded. Host methods are registered even if the activity class was not
// found, because their closures look at activity_ only when called, so a class adopted later
// serves them without registering again.
jint JniBridge::onLoad(JavaVM* vm) {
    vm_ = vm;
    loadVersion_ = tb_on_load(vm);
    if (JNIEnv* env = currentEnv()) {
        // Here the class loader is the one that loaded the library; a thread attached later
        // would only see the system's, so the class is kept from now on.
        if (const jclass found = env->FindClass(kActivityClass)) {
            adoptActivityClass(env, found);
            env->DeleteLocalRef(found);
        } else {
            // A failed FindClass leaves an exception pending, which would otherwise surface in
            // Java once the load returns.
            env->ExceptionClear();
            engine::log("jni: %s is not loaded yet; its first native call hands it over", kActivityClass);
        }
    }
    registerHostMethods();
    return loadVersion_;
}

void JniBridge::onUnload() {
    if (JNIEnv* env = currentEnv(); env && activity_) env->DeleteGlobalRef(activity_);
    activity_ = nullptr;
    vm_ = nullptr;
}

void JniBridge::adoptActivityClass(JNIEnv* env, jclass activity) {
    // The first class adopted stays, so handing it over on every native call is harmless and
    // creates no further global references.
    if (activity_ || !env || !activity) return;
    // The reference passed in is local and ends with the native call that brought it; only a
    // global one can be kept and used from other threads.
    activity_ = static_cast<jclass>(env->NewGlobalRef(activity));
}

void JniBridge::registerHostMethods() {
    engine::HostCalls& host = engine::HostCalls::getInstance();
    for (const HostMethod& method : HostMethods::kAll) {
        // The closure copies the HostMethod, whose pointers refer to string literals, so it can
        // outlive the loop.
        host.registerMethod(method.name, method.signature, [method](const std::vector<int64_t>& args) {
            return JniBridge::getInstance().callStatic(method.name, method.signature, args);
        });
    }
}

JNIEnv* JniBridge::currentEnv() {
    if (!vm_) return nullptr;
    void* env = nullptr;
    const jint state = vm_->GetEnv(&env, JNI_VERSION_1_4);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED || vm_->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        engine::log("jni: this thread cannot reach the Java VM; the host call is skipped");
        return nullptr;
    }
    // Reached only by a thread attached just above, so threads that Java itself started are never
    // detached here. Being thread_local, the object is made once per thread and its destructor
    // runs at thread exit.
    thread_local const AttachedThread attached(vm_);
    return static_cast<JNIEnv*>(env);
}

int64_t JniBridge::callStatic(const std::string& name, const std::string& signature,
                              const std::vector<int64_t>& args) {
    const std::optional<Signature> parsed = parseSignature(signature);
    JNIEnv* env = currentEnv();
    if (!parsed || !env || !activity_) return 0;
    const jmethodID method = env->GetStaticMethodID(activity_, name.c_str(), signature.c_str());
    if (!method) {
        // The application has no such method with this signature: nothing is called, a query gives its default.
        env->ExceptionClear();
        return 0;
    }
    std::vector<jvalue> values;
    for (std::size_t i = 0; i < parsed->arguments.size(); ++i) {
        // The signature decides how many values are passed: missing arguments become 0 and surplus
        // ones are ignored. With "(JZ)V" and {5, 1} the method receives the long 5 and true.
        values.push_back(toJava(parsed->arguments[i], i < args.size() ? args[i] : 0));
    }
    const int64_t result = callWithResult(env, activity_, method, parsed->result, values.data());
    // After a throw the returned value means nothing, and the exception must be cleared before
    // this thread makes further JNI calls.
    if (env->ExceptionCheck()) {
        const std::string thrown = takeException(env);
        engine::log("jni: %s%s threw %s; the game goes on without its answer", name.c_str(), signature.c_str(),
                    thrown.c_str());
        return 0;
    }
    return result;
}

void JniBridge::initRenderer(int width, int height) {
    if (!engine::Director::getInstance()->getRenderer() && width > 0 && height > 0) {
        // No display: draw into a plain surface of the size the application asked for.
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        if (renderer_) {
            tb_set_renderer(renderer_.get());
        } else {
            engine::log("jni: cannot make the software renderer (%s); nothing is drawn", SDL_GetError());
        }
    } else if (renderer_ && (surface_->w != width || surface_->h != height)) {
        engine::log("jni: the software surface stays %dx%d", surface_->w, surface_->h);
    }
    // Comes last so that a software renderer made above is already handed over when the native
    // side starts.
    tb_native_init(width, height);
}

void JniBridge::releaseRenderer() {
    // The renderer goes first because it draws into the surface's pixels.
    renderer_.reset();
    surface_.reset();
}
