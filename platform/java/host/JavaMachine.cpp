#include "platform/java/host/JavaMachine.h"

#include <dlfcn.h>
#include <jni.h>
#include <langinfo.h>

#include <atomic>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/FileUtils.h"

namespace desktop {
namespace {

using engine::jni::Method;

constexpr char hostClass[] = "com/qorvex/host/Host";
constexpr char serverSettingsClass[] = "com/qorvex/firebase/firestore/ServerSettings";

constexpr const char* standardOptions[] = {
    "-XX:+UseSerialGC",
    "-XX:TieredStopAtLevel=1",
    "-XX:-UsePerfData",
    // -Xrs opens the attach socket at start, and only an exit through the C library removes it; ours is `_exit`.
    "-XX:+DisableAttachMechanism",
    "-Xmx256m",  // room to decode a photograph
    "-Xss8m",    // the JVM cuts the stack of the thread that starts it to this size
    "-Xrs",      // the host handles the signals that end the process
    "-Djava.awt.headless=true",
    "-Dfile.encoding=UTF-8",
};

std::atomic<int> warningCount = 0;

/// Takes the JVM's own messages, which it would otherwise write to standard output.
jint JNICALL printMessage(FILE*, const char* format, va_list arguments) {
    char text[2048];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    if (std::string_view(text).find("WARNING") != std::string_view::npos) ++warningCount;
    std::fputs(text, stderr);
    return length;
}

/// The JVM spells file names in the encoding of the locale that it starts in, and ours are UTF-8. Where the user's
/// locale has another, or is not installed, this stands in for it; otherwise no path with Hangul in it could be opened.
class Utf8Locale {
public:
    Utf8Locale() {
        if (std::setlocale(LC_ALL, "") && std::string_view(nl_langinfo(CODESET)) == "UTF-8") return;
        const char* locale = std::getenv("LC_ALL");
        replaced_ = locale ? locale : "";
        setenv("LC_ALL", "C.UTF-8", 1);
    }
    Utf8Locale(const Utf8Locale&) = delete;
    Utf8Locale& operator=(const Utf8Locale&) = delete;
    ~Utf8Locale() {
        if (replaced_) replaced_->empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", replaced_->c_str(), 1);
    }

private:
    std::optional<std::string> replaced_;
};

/// The system's JVM, which is opened rather than linked, so that no program carries a search path into the JDK.
/// Global, as the JVM's own libraries name it among theirs.
decltype(&JNI_CreateJavaVM) machineMaker() {
    void* library = dlopen(JVM_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
    return library ? reinterpret_cast<decltype(&JNI_CreateJavaVM)>(dlsym(library, "JNI_CreateJavaVM")) : nullptr;
}

bool createMachine(decltype(&JNI_CreateJavaVM) makeMachine, const JavaMachine::Options& options,
                   const std::string& folder) {
    std::string classPath = "-Djava.class.path=" + folder + "ladder.jar:" JAVA_LIBRARIES;
    for (const auto& jar : options.extraJars) classPath.append(":").append(folder).append(jar);

    std::vector<JavaVMOption> list;
    const auto add = [&](const char* text, void* hook = nullptr) { list.push_back({const_cast<char*>(text), hook}); };
    add("vfprintf", reinterpret_cast<void*>(printMessage));
    add(classPath.c_str());
    for (const char* option : standardOptions) add(option);
    if (options.checksJni) add("-Xcheck:jni");
    if (options.keepsJournal) add("-Dladder.journal=true");

    JavaVMInitArgs arguments{JNI_VERSION_10, static_cast<jint>(list.size()), list.data(), JNI_FALSE};
    JavaVM* machine = nullptr;
    void* env = nullptr;
    const Utf8Locale locale;
    const jint status = makeMachine(&machine, &env, &arguments);

    // The JVM has applied the user's locale, in which "%f" may write a decimal comma.
    std::setlocale(LC_NUMERIC, "C");

    if (status != JNI_OK) return false;
    engine::jni::setJavaVM(machine);
    return true;
}

/// Empty on success.
std::string startOnce(const JavaMachine::Options& options) {
    const std::string folder = engine::FileUtils::installationPath();
    const auto makeMachine = machineMaker();
    if (!makeMachine) return "cannot open the Java virtual machine, " JVM_LIBRARY;
    if (!createMachine(makeMachine, options, folder)) return "the Java virtual machine did not start";

    const auto onCreate = Method::findStatic(engine::jni::activityClass, "onCreate", "(Ljava/lang/String;)V");
    if (!onCreate) return "cannot load " + folder + "ladder.jar";
    const std::string library = engine::FileUtils::libraryPath() + "libladder.so";
    onCreate.call(library);
    return onCreate.threw() ? "cannot load " + library : "";
}

}  // namespace

bool JavaMachine::start(const Options& options, std::string& error) {
    static const std::string failure = startOnce(options);
    error = failure;
    return failure.empty();
}

int JavaMachine::jniWarningCount() {
    return warningCount;
}

std::vector<std::string> JavaMachine::journal() {
    return engine::jni::toStrings(
        Method::findStatic(hostClass, "journal", "()[Ljava/lang/String;").call<engine::jni::LocalRef<jobjectArray>>());
}

void JavaMachine::clearJournal() {
    Method::findStatic(hostClass, "clearJournal", "()V").call();
}

void JavaMachine::dispatchKeyEvent(int keyCode, int action) {
    Method::findStatic(engine::jni::activityClass, "dispatchKeyEvent", "(II)V").call(keyCode, action);
}

std::vector<std::string> JavaMachine::settingsRefusal() {
    const auto refusal = Method::findStatic(serverSettingsClass, "refusalForHost", "()[Ljava/lang/String;");
    auto answer = engine::jni::toStrings(refusal.call<engine::jni::LocalRef<jobjectArray>>());
    // Settings that could not be judged are not taken for settings that name no server.
    if (refusal.threw()) throw std::runtime_error("the settings of the community server could not be checked");
    return answer;
}

}  // namespace desktop
