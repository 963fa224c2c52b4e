package com.qorvex.sound;

import com.qorvex.host.Host;
import java.io.IOException;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.UnsupportedAudioFileException;

/** Runs work on an audio line beside the app. A missing device or an unreadable sound is only worth a warning. */
final class SoundThread {
    @FunctionalInterface
    interface Work {
        void run() throws IOException, InterruptedException, LineUnavailableException, UnsupportedAudioFileException;
    }

    private SoundThread() {}

    static void start(String name, Work work) {
        Thread thread = new Thread(() -> {
            try {
                work.run();
            } catch (IOException | InterruptedException | LineUnavailableException | UnsupportedAudioFileException
                    | IllegalArgumentException e) {
                Host.warn(name, e.toString());
            }
        }, name);
        thread.setDaemon(true);
        thread.start();
    }
}
