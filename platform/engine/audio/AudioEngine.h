#pragma once

#include <memory>
#include <string>

namespace engine {

/// Plays short effects, several at a time, and one piece of background music. Paths are looked up through the search
/// paths, and volumes run from 0 to 1. The audio device is opened at the first use; without one, and for a file that
/// cannot be read, nothing plays. A process without a device says so once.
class AudioEngine {
public:
    static AudioEngine* getInstance();

    void preloadEffect(const std::string& path);
    /// `pitch` multiplies the speed, and `pan` runs from -1 (left) to 1 (right). True when the effect has started.
    bool playEffect(const std::string& path, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
    void stopAllEffects();
    void setEffectsVolume(float volume);

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    /// The music stays loaded.
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void setBackgroundMusicVolume(float volume);

    /// Stops and forgets every sound, and closes the device until the next use.
    void close();

private:
    class Device;

    AudioEngine();
    ~AudioEngine();

    Device* device();

    std::unique_ptr<Device> device_;
    bool triedDevice_ = false;
    bool saidNoSound_ = false;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace engine
