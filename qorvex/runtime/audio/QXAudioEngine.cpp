/*
 * Routes sound to two places: effects and music go straight to the engine's `AudioEngine`, while
 * system sounds and recording go over JNI to static methods of the bridge class. The only state
 * kept here is the recording flag, which follows the requests made and not the recorder itself.
 */
#include "qorvex/runtime/audio/QXAudioEngine.h"

#include "platform/engine/audio/AudioEngine.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

// Sent to Java along with the id of the system sound.
constexpr int systemSoundMilliseconds = 200;

}  // namespace

void QXAudioEngine::preloadEffect(const std::string& file) {
    AudioEngine::getInstance()->preloadEffect(file);
}

// The empty name is stopped here, before the engine sees it; the music and preload calls pass
// their names on unchecked.
void QXAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!file.empty()) AudioEngine::getInstance()->playEffect(file, loop, pitch, pan, gain);
}

void QXAudioEngine::setEffectsVolume(float volume) {
    AudioEngine::getInstance()->setEffectsVolume(volume);
}

void QXAudioEngine::stopAllEffects() {
    AudioEngine::getInstance()->stopAllEffects();
}

void QXAudioEngine::preloadBackgroundMusic(const std::string& file) {
    AudioEngine::getInstance()->preloadBackgroundMusic(file);
}

void QXAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioEngine::getInstance()->playBackgroundMusic(file, loop);
}

void QXAudioEngine::stopBackgroundMusic() {
    AudioEngine::getInstance()->stopBackgroundMusic();
}

float QXAudioEngine::getBackgroundMusicVolume() const {
    return AudioEngine::getInstance()->getBackgroundMusicVolume();
}

void QXAudioEngine::setBackgroundMusicVolume(float volume) {
    AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

bool QXAudioEngine::isBackgroundMusicPlaying() const {
    return AudioEngine::getInstance()->isBackgroundMusicPlaying();
}

void QXAudioEngine::servicesPlaySystemSound(int soundId) {
    QXJni::callStaticVoidMethod(bridgeClass, "servicesPlaySystemSound", soundId, systemSoundMilliseconds);
}

// The settings are dropped and Java gets null in their place. The signature is spelled out because
// a bare null does not tell which Java type the parameter has.
void QXAudioEngine::recordWithsettings(const std::string& filePath, const ValueMap&) {
    jni::Method::findStatic(bridgeClass, "recordWithsettings", "(Ljava/lang/String;Ljava/lang/String;)V")
        .call(filePath, nullptr);
    recording_ = true;
}

// Clears the flag even when no recording was asked for, so an extra call leaves the same state.
void QXAudioEngine::stopRecording() {
    QXJni::staticCall(bridgeClass, "stopRecording");
    recording_ = false;
}

}  // namespace qorvex
