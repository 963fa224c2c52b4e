/*
 * Drives the Java player through static calls. Only `playStream` hands over the player object made
 * in the constructor; the other commands name just the class, so they act on whatever stream Java
 * currently has.
 */
#include "qorvex/runtime/audio/QXAudioStream.h"

#include "qorvex/formats/http/QXURL.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char playerClass[] = "com/qorvex/sound/QXAudioStream";

}  // namespace

QXAudioStream::QXAudioStream() : player_(QXJni::internalStaticCall(playerClass, "createInternal", this)) {
    QXJni::classLoader(playerClass);
}

// A null URL is ignored and leaves the current stream as it is.
void QXAudioStream::playStream(QXURL* url, QXError**) {
    if (url) QXJni::staticCall(playerClass, "playStream", player_.get(), url->absoluteString());
}

void QXAudioStream::start() {
    QXJni::staticCall(playerClass, "start");
}

void QXAudioStream::stop() {
    QXJni::staticCall(playerClass, "stop");
}

void QXAudioStream::pause() {
    QXJni::staticCall(playerClass, "pause");
}

// Without a player object the answer is false and Java is not asked.
bool QXAudioStream::askPlayer(const char* method) const {
    return player_.get() && QXJni::boolStaticCall(playerClass, method);
}

}  // namespace qorvex
