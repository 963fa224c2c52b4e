package com.qorvex.testing;

import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.firebase.firestore.Json;
import com.qorvex.firebase.firestore.LocalDocumentStore;
import com.qorvex.firebase.firestore.Query;
import com.qorvex.firebase.firestore.WriteId;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Semaphore;
import java.util.concurrent.TimeUnit;

/** Uses the local backend as a peer would. The table "cells" has one column. */
public final class BackendProbe {
    private static final Semaphore RELEASES = new Semaphore(0);

    private BackendProbe() {}

    /**
     * Keeps the worker busy, as a slow disk or another process's lock would, until {@link #releaseWorker}, or for a
     * minute at most, so that a test that fails before the release still ends. Returns once the worker is held.
     */
    public static void holdWorker() throws InterruptedException {
        CountDownLatch holding = new CountDownLatch(1);
        hold(holding::countDown);
        holding.await();
    }

    /** The same, once the worker has done what it was given so far; returns at once. */
    public static void holdWorkerAfterItsWork() {
        hold(() -> {});
    }

    private static void hold(Runnable onHeld) {
        LocalBackend.WORKER.execute(() -> {
            onHeld.run();
            try {
                RELEASES.tryAcquire(1, TimeUnit.MINUTES);
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
            }
        });
    }

    public static void releaseWorker() {
        RELEASES.release();
    }

    /** Lets the worker go, and returns once it has done what it was given. */
    public static void releaseAndAwaitWorker() throws InterruptedException {
        releaseWorker();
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

    /**
     * As an earlier version did, which left what it deleted in place, and whose store therefore lacks the note that
     * every delete was zeroed.
     */
    public static void keepDeletedBytesOnTheWorker() throws InterruptedException {
        LocalBackend.WORKER.execute(() -> {
            LocalBackend.run("PRAGMA secure_delete = OFF");
            LocalBackend.run("DELETE FROM properties WHERE name = 'deletes_zeroed'");
        });
        LocalBackend.awaitWorker(10_000);
    }

    private static final LocalDocumentStore DOCUMENTS = new LocalDocumentStore();

    /**
     * Adds a document to "probe" through the document store that the app uses; returns how many it holds then, or the
     * failure's message.
     */
    public static String addDocument() {
        try {
            DOCUMENTS.add("probe", Json.parse("{\"added\": true}"), WriteId.NONE);
            return Integer.toString(DOCUMENTS.find(new Query("probe", List.of())).size());
        } catch (LocalBackend.Failure failure) {
            return failure.getMessage();
        }
    }

    /** How many documents "probe" holds, or the failure's message; writes nothing. */
    public static String countDocuments() {
        try {
            return Integer.toString(DOCUMENTS.find(new Query("probe", List.of())).size());
        } catch (LocalBackend.Failure failure) {
            return failure.getMessage();
        }
    }

    /** Inserts 2 into "cells" within a transaction; returns the failure's message, or "" where it is stored. */
    public static String insertInATransaction() {
        try {
            LocalBackend.transaction(() -> LocalBackend.run("INSERT INTO cells VALUES (2)"));
            return "";
        } catch (LocalBackend.Failure failure) {
            return failure.getMessage();
        }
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
