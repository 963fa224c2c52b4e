#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Sound: the engine plays effects and music, named by resource path; the Java half plays system sounds and records.
class QXAudioEngine : public QXObject {
    QX_KIND(QXAudioEngine, QXObject)
    QX_SINGLETON(QXAudioEngine)

public:
    void preloadEffect(const std::string& file);
    /// An empty name plays nothing.
    void playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void setEffectsVolume(float volume);
    void stopAllEffects();

    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    /// The music stays loaded.
    void stopBackgroundMusic();
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    bool isBackgroundMusicPlaying() const;

    void servicesPlaySystemSound(int soundId);

    /// Records the microphone into `filePath`. This platform takes no settings.
    void recordWithsettings(const std::string& filePath, const ValueMap& settings);
    void stopRecording();
    /// Whether a recording has been asked for and not stopped; the platform does not say whether it got a microphone.
    bool isRecording() const { return recording_; }

private:
    bool recording_ = false;
};

}  // namespace qorvex
