#include "platform/engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/MissingName.h"
#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr int sampleRate = 44100;
constexpr int speakerCount = 2;
constexpr size_t bytesPerSample = speakerCount * sizeof(int16_t);
constexpr int samplesPerBuffer = 1024;
constexpr int voiceCount = 16;
constexpr float lowestPitch = 0.5f;
constexpr float highestPitch = 2;

struct Free {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

/// NaN gives `low`.
float clamped(float value, float low, float high) {
    return value > low ? std::min(value, high) : low;
}

int mixerVolume(float volume) {
    return saturatingCast<int>(clamped(volume, 0, 1) * MIX_MAX_VOLUME);
}

/// Asked before the device is, so that a machine without sound reports the miss too.
bool isFound(const std::string& path) {
    if (!FileUtils::getInstance()->fullPathForFilename(path).empty()) return true;
    if (!path.empty()) reportMissing("sound", path);
    return false;
}

std::vector<uint8_t> resampled(const Mix_Chunk& chunk, float pitch) {
    const size_t sourceCount = chunk.alen / bytesPerSample;
    const size_t count = saturatingCast<size_t>(sourceCount / double{pitch});
    std::vector<uint8_t> samples(count * bytesPerSample);
    for (size_t i = 0; i < count; ++i) {
        const size_t source = saturatingCast<size_t>(i * double{pitch});
        std::memcpy(&samples[i * bytesPerSample], chunk.abuf + source * bytesPerSample, bytesPerSample);
    }
    return samples;
}

/// While SDL looks for a device and opens it, alsa-lib writes a line to standard error for each step of a search that
/// finds no card, so a machine without sound would hear of it in many lines at every start; it is told once, in a line
/// of our own, instead. The library's handler is back as soon as the device has opened or failed to, so that what it
/// says while sound plays is left alone.
class QuietSoundSearch {
public:
    QuietSoundSearch() { snd_lib_error_set_handler(ignore); }
    ~QuietSoundSearch() { snd_lib_error_set_handler(nullptr); }
    QuietSoundSearch(const QuietSoundSearch&) = delete;
    QuietSoundSearch& operator=(const QuietSoundSearch&) = delete;

private:
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
};

/// Drivers that only a name in SDL_AUDIODRIVER picks, as they play to no speaker.
constexpr std::string_view driversOnlyByName[] = {"disk", "dummy"};
/// Reaches the user's sound server through the folder of the user's session.
constexpr std::string_view sessionServerDriver = "pulseaudio";

/// Without the folder of the user's session, as in many containers, there is no server of the user's to reach through
/// it, and the sound server's client makes folders of its own in /tmp and ~/.config to look for one, which it leaves
/// behind. There the other drivers are tried, unless the user names a server or a driver.
void chooseDrivers() {
    if (std::getenv("XDG_RUNTIME_DIR") || std::getenv("PULSE_SERVER") || std::getenv("SDL_AUDIODRIVER")) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        return;
    }
    std::string drivers;
    for (int index = 0; index < SDL_GetNumAudioDrivers(); ++index) {
        const std::string_view driver = SDL_GetAudioDriver(index);
        if (driver == sessionServerDriver ||
            std::ranges::find(driversOnlyByName, driver) != std::end(driversOnlyByName))
            continue;
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    }
    SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
}

}  // namespace

/// The open audio device, with the sounds that were loaded for it.
class AudioEngine::Device {
public:
    static std::unique_ptr<Device> open() {
        const QuietSoundSearch quiet;
        chooseDrivers();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, speakerCount, samplesPerBuffer, nullptr, 0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_AllocateChannels(voiceCount);
        return std::make_unique<Device>();
    }

    ~Device() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        effects_.clear();
        music_.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    Mix_Chunk* effect(const std::string& path) {
        auto& effect = effects_[path];
        if (!effect) effect.reset(Mix_LoadWAV(FileUtils::getInstance()->fullPathForFilename(path).c_str()));
        return effect.get();
    }

    Mix_Music* music(const std::string& path) {
        auto& music = music_[path];
        if (!music) music.reset(Mix_LoadMUS(FileUtils::getInstance()->fullPathForFilename(path).c_str()));
        return music.get();
    }

    bool play(const Mix_Chunk& effect, bool loop, float pitch, float pan, float gain) {
        const int channel = Mix_GroupAvailable(-1);
        if (channel < 0) return false;

        Voice& voice = voices_[channel];
        voice.chunk = {0, effect.abuf, effect.alen, static_cast<Uint8>(mixerVolume(gain))};
        if (pitch != 1) {
            voice.samples = resampled(effect, clamped(pitch, lowestPitch, highestPitch));
            voice.chunk.abuf = voice.samples.data();
            voice.chunk.alen = static_cast<Uint32>(voice.samples.size());
        }
        Mix_SetPanning(channel, saturatingCast<Uint8>(255 * (1 - pan)), saturatingCast<Uint8>(255 * (1 + pan)));
        return Mix_PlayChannel(channel, &voice.chunk, loop ? -1 : 0) >= 0;
    }

private:
    /// One playing of an effect. It has samples of its own only at another pitch.
    struct Voice {
        Mix_Chunk chunk{};
        std::vector<uint8_t> samples;
    };

    std::map<std::string, std::unique_ptr<Mix_Chunk, Free>> effects_;
    std::map<std::string, std::unique_ptr<Mix_Music, Free>> music_;
    std::array<Voice, voiceCount> voices_;
};

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

AudioEngine* AudioEngine::getInstance() {
    static auto* const instance = new AudioEngine;
    return instance;
}

AudioEngine::Device* AudioEngine::device() {
    if (!std::exchange(triedDevice_, true)) {
        device_ = Device::open();
        if (!device_ && !std::exchange(saidNoSound_, true))
            writeLog(LogLevel::Warning, "audio", "no audio device opens, so the game has no sound");
        setEffectsVolume(effectsVolume_);
        setBackgroundMusicVolume(musicVolume_);
    }
    return device_.get();
}

void AudioEngine::close() {
    device_.reset();
    triedDevice_ = false;
}

void AudioEngine::preloadEffect(const std::string& path) {
    if (isFound(path) && device()) device_->effect(path);
}

bool AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    const Mix_Chunk* effect = isFound(path) && device() ? device_->effect(path) : nullptr;
    return effect && device_->play(*effect, loop, pitch, pan, gain);
}

void AudioEngine::stopAllEffects() {
    if (device_) Mix_HaltChannel(-1);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clamped(volume, 0, 1);
    if (device_) Mix_Volume(-1, mixerVolume(volume));
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (isFound(path) && device()) device_->music(path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (Mix_Music* music = isFound(path) && device() ? device_->music(path) : nullptr)
        Mix_PlayMusic(music, loop ? -1 : 1);
}

void AudioEngine::stopBackgroundMusic() {
    if (device_) Mix_HaltMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return device_ && Mix_PlayingMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clamped(volume, 0, 1);
    if (device_) Mix_VolumeMusic(mixerVolume(volume));
}

}  // namespace engine
