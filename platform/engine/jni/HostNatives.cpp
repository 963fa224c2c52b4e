// The native methods of com.qorvex.host.Host.

#include <functional>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/HostServices.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/RenderingThread.h"
#include "platform/engine/jni/JavaMethod.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"

using namespace engine;
using namespace engine::jni;

namespace {

// Natives call this directly when their work should be queued even if they are already on the
// rendering thread.
void inLaterFrame(std::function<void()> task) {
    Director::getInstance()->getScheduler()->performOnRenderingThread(std::move(task));
}

/// On the rendering thread this is immediate, so that a dialog blocks the very next touch.
void withHost(std::function<void(HostServices&)> request) {
    // The host is looked up when the task runs, not when it is queued. Without one the request is
    // dropped silently.
    const auto task = [request = std::move(request)] {
        if (HostServices* host = HostServices::current()) request(*host);
    };
    isRenderingThread() ? task() : inLaterFrame(task);
}

}  // namespace

extern "C" {

// Everything Java passed in is converted or turned into a global reference before withHost,
// because the local references die when this native returns and the request may run later on
// another thread.
JNIEXPORT void JNICALL Java_com_qorvex_host_Host_nativeShowDialog(JNIEnv* env, jclass, jstring title, jstring message,
                                                                  jobjectArray buttons, jobjectArray placeholders,
                                                                  jobjectArray texts, jbooleanArray secrets,
                                                                  jboolean isCancelable, jobject listener) {
    DialogRequest request{toString(title), toString(message), toStrings(buttons), {}, isCancelable == JNI_TRUE};
    // Without buttons from Java the dialog still offers one, so it can be answered.
    if (request.buttons.empty()) request.buttons = {"OK"};
    const auto inputTexts = toStrings(texts);
    std::vector<jboolean> isSecret(static_cast<size_t>(env->GetArrayLength(secrets)));
    env->GetBooleanArrayRegion(secrets, 0, static_cast<jsize>(isSecret.size()), isSecret.data());
    // The placeholders decide how many inputs there are, and the other arrays are matched to them
    // by index. A missing secret flag counts as false: two placeholders with the flags {true} give
    // one secret input and one plain one.
    for (const auto& placeholder : toStrings(placeholders)) {
        const size_t index = request.inputs.size();
        request.inputs.push_back(
            {placeholder, inputTexts[index], index < isSecret.size() && isSecret[index] == JNI_TRUE});
    }

    // The answer comes through a callback that may outlive this call, so the listener is held by a
    // global reference that each closure carries along.
    withHost([request, listener = GlobalRef(listener)](HostServices& host) {
        host.showDialog(request, [listener](const DialogAnswer& answer) {
            Method::find("com/qorvex/host/Host$DialogListener", "onAnswer", "(I[Ljava/lang/String;)V")
                .callOn(listener, answer.button, toJavaStrings(answer.inputs));
        });
    });
}

// Copies the target into a native string first, since the jstring may be gone by the time a queued
// request runs.
JNIEXPORT void JNICALL Java_com_qorvex_host_Host_nativeOpen(JNIEnv*, jclass, jstring target) {
    withHost([target = toString(target)](HostServices& host) { host.open(target); });
}

JNIEXPORT void JNICALL Java_com_qorvex_host_Host_nativeChooseFile(JNIEnv*, jclass, jstring title,
                                                                  jobjectArray extensions, jobject onChosen) {
    withHost([title = toString(title), extensions = toStrings(extensions),
              onChosen = GlobalRef(onChosen)](HostServices& host) {
        // Consumer is generic and its type parameter is erased, so the signature of accept names
        // Object although a string is passed.
        host.chooseFile(title, extensions, [onChosen](const std::string& path) {
            Method::find("java/util/function/Consumer", "accept", "(Ljava/lang/Object;)V").callOn(onChosen, path);
        });
    });
}

JNIEXPORT void JNICALL Java_com_qorvex_host_Host_setTextInputType(JNIEnv*, jclass, jint type) {
    withHost([type](HostServices& host) { host.setTextInputType(type); });
}

JNIEXPORT void JNICALL Java_com_qorvex_host_Host_setKeepsScreenAwake(JNIEnv*, jclass, jboolean keepsAwake) {
    withHost([keepsAwake](HostServices& host) { host.setKeepsScreenAwake(keepsAwake); });
}

JNIEXPORT void JNICALL Java_com_qorvex_host_Host_moveToBackground(JNIEnv*, jclass) {
    withHost([](HostServices& host) { host.moveToBackground(); });
}

JNIEXPORT void JNICALL Java_com_qorvex_host_Host_exit(JNIEnv*, jclass) {
    withHost([](HostServices& host) { host.exit(); });
}

// Unlike the requests above, this goes through inLaterFrame on every thread, so the work is queued
// even when Java calls from the rendering thread.
JNIEXPORT void JNICALL Java_com_qorvex_host_Host_runOnRenderingThread(JNIEnv*, jclass, jobject work) {
    inLaterFrame([work = GlobalRef(work)] { Method::find("java/lang/Runnable", "run", "()V").callOn(work); });
}

JNIEXPORT void JNICALL Java_com_qorvex_host_Host_runAfter(JNIEnv*, jclass, jdouble seconds, jobject work) {
    // The due time is fixed at the moment of the call, so time spent in the queue counts towards
    // the delay. Called at 100.0 on the monotonic clock with 2.5 seconds, the work runs at the
    // first check at or after 102.5.
    inLaterFrame([due = Clock::monotonic() + seconds, work = GlobalRef(work)] {
        // A timer's interval would leave out the time for which the director is paused, so this one watches the clock.
        constexpr std::string_view key = "Host.runAfter";
        Scheduler* scheduler = Director::getInstance()->getScheduler();
        // The scheduler's float argument is ignored; only the clock decides.
        const auto runIfDue = [=](float) {
            if (Clock::monotonic() < due) return;
            scheduler->unschedule(work.get(), key);
            Method::find("java/lang/Runnable", "run", "()V").callOn(work);
        };
        // The key is the same for every call, so the target, this call's own reference to the
        // work, is what tells waiting entries apart.
        scheduler->schedule(work.get(), key, runIfDue, {});
    });
}

JNIEXPORT jstring JNICALL Java_com_qorvex_host_Host_nativeDataDirectory(JNIEnv*, jclass) {
    // Releasing hands the local reference to the JVM as the return value. Otherwise the wrapper
    // would delete it before Java received it.
    return toJavaString(FileUtils::getInstance()->getWritablePath()).release();
}

JNIEXPORT jstring JNICALL Java_com_qorvex_host_Host_nativeResourcePath(JNIEnv*, jclass, jstring name) {
    return toJavaString(FileUtils::getInstance()->fullPathForFilename(toString(name))).release();
}

// The bytes cross unchanged, with no text conversion. A null array arrives as empty content.
JNIEXPORT jboolean JNICALL Java_com_qorvex_host_Host_nativeReplaceFile(JNIEnv*, jclass, jstring path,
                                                                       jbyteArray bytes) {
    return FileUtils::replaceFile(toString(path), toBytes(bytes));
}

JNIEXPORT jboolean JNICALL Java_com_qorvex_host_Host_nativeSetAside(JNIEnv*, jclass, jstring path) {
    return FileUtils::setAside(toString(path));
}

JNIEXPORT jstring JNICALL Java_com_qorvex_host_Host_setting(JNIEnv*, jclass, jstring path) {
    return toJavaString(Settings::text(toString(path))).release();
}

// Reads Clock::now, whereas runAfter counts by Clock::monotonic, so do not compare this value with
// its due times.
JNIEXPORT jdouble JNICALL Java_com_qorvex_host_Host_now(JNIEnv*, jclass) {
    return Clock::now();
}

JNIEXPORT jstring JNICALL Java_com_qorvex_host_Host_language(JNIEnv*, jclass) {
    return toJavaString(Application::getCurrentLanguageCode()).release();
}

// Needs no host, so it logs at once on the calling thread instead of going through withHost.
JNIEXPORT void JNICALL Java_com_qorvex_host_Host_warn(JNIEnv*, jclass, jstring tag, jstring text) {
    writeLog(LogLevel::Warning, toString(tag), toString(text));
}

}  // extern "C"
