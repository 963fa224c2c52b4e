/*
 * Gives any thread its JNI environment, finds and caches classes, and turns pending Java
 * exceptions into log lines. setJavaVM has to come first, because until then env gives null and
 * the rest does nothing. Threads attached here are detached by a thread-specific key when they
 * end.
 */
#include "platform/engine/jni/JavaEnvironment.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/MissingName.h"
#include "platform/engine/jni/JavaConversion.h"

namespace engine::jni {
namespace {

constexpr char logTag[] = "jni";
// Errors that mean a name was not found on the Java side. clearException reports these as missing
// besides logging them.
constexpr const char* missErrors[] = {"java.lang.NoClassDefFoundError", "java.lang.NoSuchMethodError",
                                      "java.lang.UnsatisfiedLinkError"};

std::atomic<JavaVM*> javaMachine = nullptr;

// A key's destructor runs after those of thread-local objects, which may still hold references.
void detachWhenThreadEnds(JavaVM* machine) {
    static const pthread_key_t key = [] {
        pthread_key_t created{};
        pthread_key_create(&created, [](void* attached) { static_cast<JavaVM*>(attached)->DetachCurrentThread(); });
        return created;
    }();
    // The destructor runs only on threads whose value is not null, hence this call on each
    // attached thread.
    pthread_setspecific(key, machine);
}

std::string describe(JNIEnv* java, jthrowable exception) {
    const LocalRef type(java->GetObjectClass(exception));
    const jmethodID method = java->GetMethodID(type, "toString", "()Ljava/lang/String;");
    const LocalRef text(static_cast<jstring>(java->CallObjectMethod(exception, method)));
    // The exception's own toString may throw as well. That second exception is cleared and a fixed
    // text stands in.
    if (!java->ExceptionCheck()) return toString(text);
    java->ExceptionClear();
    return "an exception";
}

struct LoadedClasses {
    std::mutex mutex;
    std::unordered_map<std::string, GlobalRef> byPath;
};

}  // namespace

JNIEnv* env() {
    JavaVM* machine = javaMachine;
    if (!machine) return nullptr;

    void* java = nullptr;
    if (machine->GetEnv(&java, JNI_VERSION_10) == JNI_EDETACHED) {
        // As a daemon, the thread does not keep the JVM from shutting down.
        if (machine->AttachCurrentThreadAsDaemon(&java, nullptr) != JNI_OK) return nullptr;
        detachWhenThreadEnds(machine);
    }
    return static_cast<JNIEnv*>(java);
}

void setJavaVM(JavaVM* machine) {
    javaMachine = machine;
}

jclass findClass(std::string_view name) {
    JNIEnv* java = env();
    if (!java) return nullptr;

    // FindClass and the cache want slashes, so "java.lang.String" and "java/lang/String" share one
    // entry.
    std::string path(name);
    std::ranges::replace(path, '.', '/');

    // Never destroyed: Java threads outlive static destructors.
    static auto* const classes = new LoadedClasses;
    {
        const std::lock_guard lock(classes->mutex);
        const auto found = classes->byPath.find(path);
        if (found != classes->byPath.end()) return static_cast<jclass>(found->second.get());
    }

    // Unlocked, because a class's initialiser may call back into the library. The app is on the JVM's class path, so
    // every thread sees it.
    const LocalRef loaded(java->FindClass(path.c_str()));
    if (clearException(path)) return nullptr;

    // Another thread may have stored the class in the meantime. try_emplace then keeps its entry,
    // so references already handed out stay valid.
    const std::lock_guard lock(classes->mutex);
    return static_cast<jclass>(classes->byPath.try_emplace(path, loaded).first->second.get());
}

bool clearException(std::string_view context) {
    JNIEnv* java = env();
    if (!java || !java->ExceptionCheck()) return false;

    const LocalRef exception(java->ExceptionOccurred());
    // Must come before describe, because JNI permits hardly any calls while an exception is
    // pending.
    java->ExceptionClear();
    const std::string description = describe(java, exception);
    writeLog(LogLevel::Error, logTag, std::string(context) + ": " + description);
    if (std::ranges::any_of(missErrors, [&](const char* error) { return description.starts_with(error); })) {
        reportMissing("Java class or method", context);
    }
    return true;
}

}  // namespace engine::jni
