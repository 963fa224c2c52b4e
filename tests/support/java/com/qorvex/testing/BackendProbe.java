package com.qorvex.testing;

import com.qorvex.firebase.backend.LocalBackend;
import java.util.Arrays;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/** Uses the local backend as a peer would. The table "cells" has one column. */
public final class BackendProbe {
    private static CountDownLatch workerReleased = new CountDownLatch(0);

    private BackendProbe() {}

    /** Keeps the worker waiting, for a minute at most, so that what it is given meanwhile waits for the release. */
    public static void holdWorker() {
        CountDownLatch released = new CountDownLatch(1);
        workerReleased = released;
        LocalBackend.WORKER.execute(() -> {
            try {
                released.await(1, TimeUnit.MINUTES);
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
            }
        });
    }

    /** Lets the worker go, and returns once it has done what it was given. */
    public static void releaseAndAwaitWorker() throws InterruptedException {
        workerReleased.countDown();
        LocalBackend.awaitWorker(60_000);
    }

    public static void insertEveryKind() {
        for (Object cell : new Object[] {null, 7, 1L << 40, 2.5, "점심 🍜'); --"}) {
            LocalBackend.run("INSERT INTO cells VALUES (?)", new Object[] {cell});
        }
    }

    public static String cells() {
        return Arrays.deepToString(LocalBackend.run("SELECT * FROM cells").toArray());
    }

    /** As SQLite does when it is built to leave what is deleted in place. */
    public static void keepDeletedBytesOnTheWorker() throws InterruptedException {
        LocalBackend.WORKER.execute(() -> LocalBackend.run("PRAGMA secure_delete = OFF"));
        LocalBackend.awaitWorker(10_000);
    }

    /** The failure's message. */
    public static String failHalfway() {
        try {
            LocalBackend.transaction(() -> {
                LocalBackend.run("DELETE FROM cells");
                LocalBackend.run("DELETE FROM nowhere");
            });
            return "";
        } catch (LocalBackend.Failure failure) {
            return failure.getMessage();
        }
    }
}
