package com.qorvex.firebase.backend;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.Executor;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * The SQLite file in the data directory that stands in for the hosted services, shared with the native SDK layer. Any
 * thread may use it: each has a connection of its own, and a reader never waits for a writer.
 */
public final class LocalBackend {
    /** What every operation throws when SQLite refuses. */
    public static final class Failure extends RuntimeException {
        Failure(String message) {
            super(message);
        }
    }

    /** The one thread on which the peers do their work, in the order of the requests. */
    public static final Executor WORKER = Executors.newSingleThreadExecutor(work -> {
        Thread thread = new Thread(work, "local-backend");
        thread.setDaemon(true);
        return thread;
    });

    private LocalBackend() {}

    /**
     * Runs one statement with the arguments in place of its question marks. An argument is null, a String, an Integer,
     * a Long or a Double; a cell of the result is null, a String, a Long or a Double.
     */
    public static List<Object[]> run(String sql, Object... arguments) {
        for (Object argument : arguments) {
            if (!isCell(argument)) throw new IllegalArgumentException("SQLite cannot hold a " + argument.getClass());
        }
        List<Object[]> rows = new ArrayList<>();
        for (Object row : nativeRun(sql, arguments)) rows.add((Object[]) row);
        return rows;
    }

    /**
     * Keeps all that the work writes or, when it throws, none of it, and throws that on. Transactions do not nest. The
     * whole transaction is one call of the store, with one deadline for all of its waits.
     */
    public static void transaction(Runnable work) {
        nativeTransaction(work);
    }

    /**
     * For a transaction that deletes what must leave no copy in the file or its log. After the transaction, {@link
     * #wipeIfOwed} rewrites the file; where a reader stops that, the next process to open the file finishes it.
     */
    public static void oweWipe() {
        run("REPLACE INTO properties VALUES ('wipe_owed', '')");
    }

    /** Rewrites the file whole and empties its log, when a wipe is owed. Not within a transaction. */
    public static native void wipeIfOwed();

    /** Returns when the worker has done what it was given so far, or the time is up. */
    public static void awaitWorker(long milliseconds) throws InterruptedException {
        CountDownLatch finished = new CountDownLatch(1);
        WORKER.execute(finished::countDown);
        finished.await(milliseconds, TimeUnit.MILLISECONDS);
    }

    private static boolean isCell(Object value) {
        return value == null || value instanceof String || value instanceof Integer || value instanceof Long
                || value instanceof Double;
    }

    private static native Object[] nativeRun(String sql, Object[] arguments);

    private static native void nativeTransaction(Runnable work);
}
