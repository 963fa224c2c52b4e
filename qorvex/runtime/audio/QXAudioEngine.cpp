#include "qorvex/runtime/audio/QXAudioEngine.h"

#include "platform/engine/audio/AudioEngine.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr int systemSoundMilliseconds = 200;

}  // namespace

void QXAudioEngine::preloadEffect(const std::string& file) {
    AudioEngine::instance().preloadEffect(file);
}

void QXAudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!file.empty()) AudioEngine::instance().playEffect(file, loop, pitch, pan, gain);
}

void QXAudioEngine::setEffectsVolume(float volume) {
    AudioEngine::instance().setEffectsVolume(volume);
}

void QXAudioEngine::stopAllEffects() {
    AudioEngine::instance().stopAllEffects();
}

void QXAudioEngine::preloadBackgroundMusic(const std::string& file) {
    AudioEngine::instance().preloadBackgroundMusic(file);
}

void QXAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    AudioEngine::instance().playBackgroundMusic(file, loop);
}

void QXAudioEngine::stopBackgroundMusic() {
    AudioEngine::instance().stopBackgroundMusic();
}

float QXAudioEngine::getBackgroundMusicVolume() const {
    return AudioEngine::instance().getBackgroundMusicVolume();
}

void QXAudioEngine::setBackgroundMusicVolume(float volume) {
    AudioEngine::instance().setBackgroundMusicVolume(volume);
}

bool QXAudioEngine::isBackgroundMusicPlaying() const {
    return AudioEngine::instance().isBackgroundMusicPlaying();
}

void QXAudioEngine::servicesPlaySystemSound(int soundId) {
    QXJni::callStaticVoidMethod(bridgeClass, "servicesPlaySystemSound", soundId, systemSoundMilliseconds);
}

void QXAudioEngine::recordWithsettings(const std::string& filePath, const ValueMap&) {
    jni::Method::findStatic(bridgeClass, "recordWithsettings", "(Ljava/lang/String;Ljava/lang/String;)V")
        .call(filePath, nullptr);
    recording_ = true;
}

void QXAudioEngine::stopRecording() {
    QXJni::staticCall(bridgeClass, "stopRecording");
    recording_ = false;
}

}  // namespace qorvex
