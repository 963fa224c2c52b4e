package com.qorvex.sound;

import java.io.BufferedInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.URL;
import java.net.URLConnection;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.SourceDataLine;
import javax.sound.sampled.UnsupportedAudioFileException;

/** One run through a WAV, AIFF or AU stream, on a thread of its own. Without a speaker it runs through in silence. */
final class Playback {
    enum State { WAITING, PLAYING, PAUSED, STOPPED }

    private static final int TIMEOUT_MILLISECONDS = 30_000;
    private static final int FRAMES_PER_WRITE = 1024;

    private boolean opened;
    private boolean paused;
    private boolean stopped;

    Playback(String url) {
        SoundThread.start("Playback", () -> {
            try {
                play(new URL(url));
            } finally {
                stop();
            }
        });
    }

    synchronized State state() {
        if (stopped) return State.STOPPED;
        if (paused) return State.PAUSED;
        return opened ? State.PLAYING : State.WAITING;
    }

    synchronized void setPaused(boolean paused) {
        this.paused = paused;
        notifyAll();
    }

    synchronized void stop() {
        stopped = true;
        notifyAll();
    }

    private void play(URL url) throws IOException, InterruptedException, UnsupportedAudioFileException {
        URLConnection connection = url.openConnection();
        connection.setConnectTimeout(TIMEOUT_MILLISECONDS);
        connection.setReadTimeout(TIMEOUT_MILLISECONDS);
        try (InputStream bytes = new BufferedInputStream(connection.getInputStream());
                AudioInputStream sound = AudioSystem.getAudioInputStream(bytes);
                SourceDataLine speaker = openSpeaker(sound.getFormat())) {
            synchronized (this) {
                opened = true;
            }
            byte[] buffer = new byte[FRAMES_PER_WRITE * Math.max(1, sound.getFormat().getFrameSize())];
            for (int count = sound.read(buffer); awaitTurn(); count = sound.read(buffer)) {
                if (count < 0) {
                    if (speaker != null) speaker.drain();
                    return;
                }
                if (speaker != null) speaker.write(buffer, 0, count);
            }
        }
    }

    /** Waits out a pause. False once the playback has been stopped. */
    private synchronized boolean awaitTurn() throws InterruptedException {
        while (paused && !stopped) wait();
        return !stopped;
    }

    private static SourceDataLine openSpeaker(AudioFormat format) {
        try {
            SourceDataLine speaker = AudioSystem.getSourceDataLine(format);
            speaker.open(format);
            speaker.start();
            return speaker;
        } catch (LineUnavailableException | IllegalArgumentException e) {
            return null;
        }
    }
}
