package com.qorvex.sound;

import com.qorvex.sound.Playback.State;

/** The app's one stream player. Only {@code playStream} is handed the player; the other calls mean the same one. */
public final class QXAudioStream {
    private static final QXAudioStream player = new QXAudioStream();

    private String url;
    private Playback playback;

    private QXAudioStream() {}

    public static Object createInternal(long handle) {
        return player;
    }

    public static synchronized void playStream(Object target, String url) {
        if (target != player) return;
        stop();
        player.url = url;
        start();
    }

    /** Goes on after a pause, or begins the last stream again. */
    public static synchronized void start() {
        if (state() != State.STOPPED) {
            player.playback.setPaused(false);
        } else if (player.url != null) {
            player.playback = new Playback(player.url);
        }
    }

    public static synchronized void stop() {
        if (player.playback != null) player.playback.stop();
    }

    public static synchronized void pause() {
        if (player.playback != null) player.playback.setPaused(true);
    }

    public static boolean isPlaying() {
        return state() == State.PLAYING;
    }

    public static boolean isPaused() {
        return state() == State.PAUSED;
    }

    public static boolean isWaiting() {
        return state() == State.WAITING;
    }

    private static synchronized State state() {
        return player.playback == null ? State.STOPPED : player.playback.state();
    }
}
