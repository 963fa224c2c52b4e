#pragma once

#include "platform/engine/jni/JavaRef.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXError;
class QXURL;

/// Plays one audio stream at a time through a player of the Java half.
class QXAudioStream : public QXObject {
    QX_KIND(QXAudioStream, QXObject)
    QX_SINGLETON(QXAudioStream)

public:
    QXAudioStream();

    /// Returns at once and plays when the data arrives, so `error` is never written.
    void playStream(QXURL* url, QXError** error = nullptr);

    /// Goes on after a pause, or begins the last stream again.
    void start();
    void stop();
    void pause();

    bool isPlaying() const { return askPlayer("isPlaying"); }
    bool isPaused() const { return askPlayer("isPaused"); }
    /// While the stream is being opened.
    bool isWaiting() const { return askPlayer("isWaiting"); }

private:
    bool askPlayer(const char* method) const;

    jni::GlobalRef player_;
};

}  // namespace qorvex
