#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/base/MissingName.h"
#include "platform/engine/storage/FileUtils.h"
#include "tests/support/TestProcess.h"
#include "tools/drive/ChildProcess.h"

namespace engine {
namespace {

using namespace std::string_literals;

class AudioEngineTest : public testing::Test {
protected:
    AudioEngineTest() {
        // 4096 silent samples: mono, 8 bits, 8 kHz.
        const auto header =
            "RIFF\x24\x10\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\0\x10\0\0"s;
        FileUtils::replaceFile(sound, header + std::string(4096, '\x80'));
    }
    ~AudioEngineTest() override { audio.close(); }

    AudioEngine& audio = *AudioEngine::getInstance();
    const std::string sound = support::temporaryDirectory() / "sound.wav";
};

TEST_F(AudioEngineTest, PlaysEffectsWhileVoicesAreFreeAndMusicUntilStopped) {
    setenv("SDL_AUDIODRIVER", "dummy", true);
    ExpectedMisses misses;
    EXPECT_FALSE(audio.playEffect("missing.wav"));
    int started = 0;
    while (started < 100 && audio.playEffect(sound, true, 0.3f * started, -2 + started)) ++started;
    EXPECT_EQ(started, 16);
    audio.stopAllEffects();
    EXPECT_TRUE(audio.playEffect(sound));

    audio.playBackgroundMusic(sound, true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, NoDeviceIsNoError) {
    setenv("SDL_AUDIODRIVER", "none", true);
    audio.setBackgroundMusicVolume(7);
    audio.preloadEffect(sound);
    audio.playBackgroundMusic(sound, true);
    EXPECT_FALSE(audio.playEffect(sound));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1);
}

bool hasSoundCard() {
    std::error_code unreadable;
    for (const auto& device : std::filesystem::directory_iterator("/dev/snd", unreadable))
        if (device.path().filename().string().starts_with("pcm")) return true;
    return false;
}

// With the machine's own choice of driver, as a player has it. Where there is a card the start is silent; where there
// is none, as on a server, one line tells of it. A sound server's client that has no folder of the user's session to
// look in makes one in /tmp, and leaves it, so it is given the test's folder.
TEST_F(AudioEngineTest, AMachineWithoutSoundSaysSoOnceAndNothingElse) {
    constexpr int noDevice = 3;
    unsetenv("SDL_AUDIODRIVER");
    setenv("XDG_RUNTIME_DIR", support::temporaryDirectory().c_str(), false);
    const auto run = drive::ChildProcess::run(drive::ChildProcess::Output::Hidden, [&] {
        bool played = false;
        for (int start = 0; start < 2; ++start) {
            audio.preloadEffect(sound);
            played = audio.playEffect(sound);
            audio.close();
        }
        return played ? EXIT_SUCCESS : noDevice;
    });
    if (!hasSoundCard()) {
        EXPECT_EQ(run.status, noDevice) << "a device opened after all:\n" << run.output;
    }
    EXPECT_THAT(run.output, testing::MatchesRegex(run.status == noDevice ? "(W/audio: [^\n]*sound[^\n]*\n)?" : ""))
        << "at most one line, about sound";
}

// As in many containers: without the folder of the user's session, the sound server's client would make folders of its
// own in the temporary folder and under the home folder, and leave them.
TEST_F(AudioEngineTest, WithoutTheSessionsFolderTheSoundLeavesNothingOutsideTheGame) {
    const std::filesystem::path home = support::temporaryDirectory() / "home";
    const std::filesystem::path temporary = support::temporaryDirectory() / "tmp";
    create_directories(home);
    create_directories(temporary);
    for (const char* variable : {"SDL_AUDIODRIVER", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "PULSE_SERVER"})
        unsetenv(variable);
    setenv("HOME", home.c_str(), true);
    setenv("TMPDIR", temporary.c_str(), true);
    drive::ChildProcess::run(drive::ChildProcess::Output::Hidden, [&] {
        audio.playEffect(sound);
        audio.close();
        return EXIT_SUCCESS;
    });
    EXPECT_TRUE(std::filesystem::is_empty(home));
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
}

}  // namespace
}  // namespace engine
