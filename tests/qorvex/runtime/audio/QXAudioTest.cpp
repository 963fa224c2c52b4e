/*
 * Plays sounds through the real engine and a stream fed by the test itself, then follows the
 * states that callers can see. Playback and opening happen in the background, so results are
 * polled with runUntil. System sounds and recording are only handed to Java, where the journal
 * shows them.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/engine/audio/AudioEngine.h"
#include "qorvex/formats/http/QXURL.h"
#include "qorvex/runtime/audio/QXAudioEngine.h"
#include "qorvex/runtime/audio/QXAudioStream.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using QXAudioTest = support::FrameworkTest;
using namespace std::string_view_literals;

/// The head of an AU stream of unknown length: 16 bits, 8000 Hz, one channel.
constexpr auto streamHeader = ".snd\0\0\0\x18\xff\xff\xff\xff\0\0\0\x03\0\0\x1f\x40\0\0\0\x01"sv;

QXURL* urlOf(const std::filesystem::path& file) {
    return QXURL::Create()->init("file://" + file.string());
}

TEST_F(QXAudioTest, ButtonSoundReachesTheSpeaker) {
    const auto speaker = support::temporaryDirectory() / "speaker.raw";
    // SDL's disk driver writes the samples to a file instead of a sound card. Both variables must
    // be set before the engine opens its audio device.
    setenv("SDL_AUDIODRIVER", "disk", true);
    setenv("SDL_DISKAUDIOFILE", speaker.c_str(), true);

    QXAudioEngine::Instance()->playEffect("sound/button_1.wav");
    EXPECT_TRUE(runUntil([&] {
        std::ifstream samples(speaker, std::ios::binary);
        // Silence consists of zero bytes, so a single other byte proves that the effect was mixed
        // into the output.
        return std::any_of(std::istreambuf_iterator(samples), {}, [](char byte) { return byte != 0; });
    }));
    AudioEngine::getInstance()->close();
}

TEST_F(QXAudioTest, StreamWaitsPlaysPausesAndEnds) {
    const auto pipe = support::temporaryDirectory() / "radio";
    // A named pipe lets the test decide when data arrives. Until a writer supplies some, the
    // stream can only wait.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    QXAudioStream& stream = *QXAudioStream::Instance();

    stream.playStream(urlOf(pipe));
    EXPECT_TRUE(stream.isWaiting());
    // Opening the pipe for writing blocks until a reader has it open, so this line also waits for
    // the stream.
    std::ofstream radio(pipe, std::ios::binary);
    // 4096 bytes are 2048 samples of 16 bits, about a quarter of a second at 8000 Hz. Without the
    // flush they could stay in the buffer of ofstream.
    radio << streamHeader << std::string(4096, '\0') << std::flush;
    ASSERT_TRUE(runUntil([&] { return stream.isPlaying(); }));

    stream.pause();
    EXPECT_TRUE(stream.isPaused());
    EXPECT_FALSE(stream.isPlaying());
    stream.start();
    EXPECT_TRUE(stream.isPlaying());

    // The header gives no length, so the end of the file, caused by closing the only writer, is
    // what ends playback.
    radio.close();
    EXPECT_TRUE(runUntil([&] { return !stream.isPlaying(); }));
}

TEST_F(QXAudioTest, StreamThatCannotBeOpenedStopsWaiting) {
    QXAudioStream& stream = *QXAudioStream::Instance();
    stream.playStream(urlOf(dataDirectory() / "missing.wav"));
    ASSERT_TRUE(runUntil([&] { return !stream.isWaiting(); }));
    EXPECT_FALSE(stream.isPlaying());
}

TEST_F(QXAudioTest, SystemSoundsAndRecordingAreJavasWork) {
    QXAudioEngine& audio = *QXAudioEngine::Instance();
    audio.servicesPlaySystemSound(7);
    audio.recordWithsettings("memo.wav", {});
    EXPECT_TRUE(audio.isRecording());
    audio.stopRecording();
    EXPECT_FALSE(audio.isRecording());
    // The caller passes only 7; the 200 is added on the way to Java.
    EXPECT_THAT(journal(),
                testing::ElementsAre("servicesPlaySystemSound 7 200", "recordWithsettings memo.wav", "stopRecording"));
}

}  // namespace
}  // namespace qorvex
