package com.qorvex.sound;

import com.qorvex.host.Host;
import java.io.File;
import javax.sound.sampled.AudioFileFormat;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.TargetDataLine;

/** Records the microphone into a WAV file, one recording at a time. Without a microphone no file is written. */
public final class Recorder {
    private static final AudioFormat FORMAT = new AudioFormat(44100, Short.SIZE, 1, true, false);

    private static TargetDataLine microphone;

    private Recorder() {}

    public static synchronized void start(File file) {
        stop();
        try {
            TargetDataLine line = AudioSystem.getTargetDataLine(FORMAT);
            line.open(FORMAT);
            line.start();
            microphone = line;
            SoundThread.start(
                    "Recorder", () -> AudioSystem.write(new AudioInputStream(line), AudioFileFormat.Type.WAVE, file));
        } catch (LineUnavailableException | IllegalArgumentException e) {
            Host.warn("Recorder", "There is no microphone: " + e.getMessage());
        }
    }

    /** Closing the line ends its stream, which completes the file. */
    public static synchronized void stop() {
        if (microphone == null) return;
        microphone.stop();
        microphone.close();
        microphone = null;
    }
}
