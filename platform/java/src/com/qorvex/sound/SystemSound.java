package com.qorvex.sound;

import java.nio.ByteBuffer;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.SourceDataLine;

/** A desktop has no numbered system sounds, so each number is a tone of its own within one octave. */
public final class SystemSound {
    private static final int SAMPLE_RATE = 22050;
    private static final double LOWEST_PITCH = 660;
    private static final double LOUDNESS = 0.25 * Short.MAX_VALUE;

    private SystemSound() {}

    /** Returns at once. */
    public static void play(int soundId, int milliseconds) {
        SoundThread.start("SystemSound", () -> {
            byte[] tone = tone(LOWEST_PITCH * Math.pow(2, Math.floorMod(soundId, 12) / 12.0), milliseconds);
            AudioFormat format = new AudioFormat(SAMPLE_RATE, Short.SIZE, 1, true, true);
            try (SourceDataLine speaker = AudioSystem.getSourceDataLine(format)) {
                speaker.open(format);
                speaker.start();
                speaker.write(tone, 0, tone.length);
                speaker.drain();
            }
        });
    }

    private static byte[] tone(double pitch, int milliseconds) {
        int count = SAMPLE_RATE * milliseconds / 1000;
        ByteBuffer samples = ByteBuffer.allocate(count * Short.BYTES);
        for (int i = 0; i < count; i++) {
            double fade = 1 - (double) i / count;
            samples.putShort((short) (LOUDNESS * fade * Math.sin(2 * Math.PI * pitch * i / SAMPLE_RATE)));
        }
        return samples.array();
    }
}
