package com.qorvex.firebase.firestore;

import com.qorvex.host.Host;
import java.math.BigDecimal;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.util.Arrays;
import java.util.concurrent.TimeUnit;

/**
 * The writes of a store on the community server, and the ids that they carry. Each write is one statement of the
 * server's, in a transaction of its own, which records the id, applies the write under the server's rules and logs it
 * for the listeners; a write whose id the server recorded changes nothing, since it was applied before and its answer
 * was lost or it was sent again. An id that the server recorded for another write throws
 * {@link DocumentStore.OtherWrite}, as in the SQLite file.
 */
final class ServerWrites {
    private static final String LOG_TAG = "community";

    private final ServerDocumentStore store;

    ServerWrites(ServerDocumentStore store) {
        this.store = store;
    }

    /** Whether the server applied a write, as far as this device can tell. */
    private enum Applied {
        YES,
        NO,
        /** The server does not say, or the write has no id to ask by. */
        UNKNOWN,
    }

    /** What one sending of a write came to before it failed. */
    private static final class Attempt {
        /** The deadline of the statement, which begins once there is a connection. */
        long deadline;
        boolean isSent;
    }

    /**
     * Calls the server's write function, whose call is given up to its last arguments, with the arguments and then the
     * write's id, digest and whether a note waits for it.
     *
     * <p>A connection lost once the statement was sent leaves the write applied or not; with an id, the server is asked
     * which, within the same deadline, so that the write is told once with its true outcome. It is told as failed only
     * where it was not applied, or where the server does not say in time. A write that met a connection that the server
     * had ended, as it does when it restarts, is sent once more on a new one where nothing of it can have been applied:
     * it was never sent, or the server says that its id is not recorded.
     */
    void apply(WriteId write, String call, Object... arguments) {
        Object[] all = Arrays.copyOf(arguments, arguments.length + 3);
        all[arguments.length] = write.text().isEmpty() ? null : write.text();
        all[arguments.length + 1] = write.digest();
        all[arguments.length + 2] = write.isKept();
        applying(write, "SELECT " + call + ", ?, ?, ?)", all, rows -> rows.next() && rows.getBoolean(1), true);
    }

    /**
     * A vote, in one statement as any write: the server records the write's id and the account's vote, moves the count
     * that it holds by the step, whatever count this device saw, and gives the count that resulted; null where the
     * answer was lost, though the server says that the vote was made.
     */
    Number vote(String collection, String id, String field, Number count, int step, WriteId write) {
        String writeId = write.text().isEmpty() ? null : write.text();
        return applying(write,
                "SELECT community.vote(?::text, ?::text, ?::text, ?::jsonb, ?::integer, ?::text, ?::text, ?::boolean)",
                new Object[] {collection, id, field, Json.write(count), step, writeId,
                        writeId == null ? null : write.digest(), writeId == null ? null : write.isKept()},
                rows -> rows.next() ? countOf(rows.getBigDecimal(1)) : null, null);
    }

    /** As the reply carries it: a whole number, or null for one that no reply could carry. */
    private static Number countOf(BigDecimal count) {
        if (count == null) return null;
        try {
            return count.longValueExact();
        } catch (ArithmeticException notWhole) {
            double value = count.doubleValue();
            return Double.isFinite(value) ? value : null;
        }
    }

    private interface Answer<T> {
        T of(ResultSet rows) throws SQLException;
    }

    /** Sends the write, and tells it as the server made it, with the answer, or what is given where it was lost. */
    private <T> T applying(WriteId write, String sql, Object[] arguments, Answer<T> answer, T whenLost) {
        for (boolean mayResend = true;; mayResend = false) {
            Attempt attempt = new Attempt();
            IllegalStateException failure;
            try {
                return send(sql, arguments, attempt, answer);
            } catch (ServerDocumentStore.Ended ended) {
                failure = ended.told;
            } catch (IllegalStateException other) {
                failure = other;
                mayResend = false;
            }
            Applied applied = outcome(write, attempt, failure);
            if (applied == Applied.YES) {
                Host.warn(LOG_TAG, "a write's answer was lost with its connection; the server says that it was applied");
                return whenLost;
            }
            if (!mayResend || applied != Applied.NO) throw failure;
            Host.warn(LOG_TAG, "a write met a connection that the server had ended; it is sent again on a new one");
        }
    }

    private <T> T send(String sql, Object[] arguments, Attempt attempt, Answer<T> answer)
            throws ServerDocumentStore.Ended {
        return store.callOnce(connection -> {
            attempt.deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(ServerLink.STATEMENT_SECONDS);
            try (PreparedStatement statement = ServerDocumentStore.prepare(connection, sql, arguments)) {
                attempt.isSent = true;
                try (ResultSet rows = statement.executeQuery()) {
                    return answer.of(rows);
                }
            }
        });
    }

    /**
     * Whether the write that failed so was applied: not where the server failed it or it was never sent, since its
     * transaction is the statement's own; else, for a lost connection, as the server says of its id.
     */
    private Applied outcome(WriteId write, Attempt attempt, IllegalStateException failure) {
        if (!attempt.isSent || !ServerFailures.isConnectionFailure(failure.getCause())) return Applied.NO;
        if (write.text().isEmpty()) return Applied.UNKNOWN;
        return wasApplied(write, attempt.deadline);
    }

    /** As far as the server keeps the id; it shows each account its own writes alone. */
    boolean isApplied(String writeId) {
        return store.read(connection -> {
            try (PreparedStatement statement =
                            ServerDocumentStore.prepare(connection, "SELECT community.is_write_applied(?)", writeId);
                    ResultSet rows = statement.executeQuery()) {
                return rows.next() && rows.getBoolean(1);
            }
        });
    }

    void forget(String writeId) {
        store.read(connection -> {
            try (PreparedStatement statement =
                            ServerDocumentStore.prepare(connection, "SELECT community.forget_write(?)", writeId)) {
                return statement.execute();
            }
        });
    }

    /**
     * Whether the server applied the write of this id, asked on a connection of its own by the deadline. The question
     * is the write's own first step, undone: recording the id again waits for a transaction that still records it, so
     * the answer holds whichever way that transaction ends.
     */
    private Applied wasApplied(WriteId write, long deadline) {
        long remaining = deadline - System.nanoTime();
        // The driver counts a connection's time in whole seconds, none of which may pass the deadline.
        int connectSeconds = (int) Math.min(ServerLink.CONNECT_SECONDS, TimeUnit.NANOSECONDS.toSeconds(remaining));
        if (connectSeconds < 1) return Applied.UNKNOWN;
        try {
            ServerLink fresh = ServerLink.open(store.account, connectSeconds, false);
            try {
                return fresh.run(deadline - System.nanoTime(), connection -> {
                    connection.setAutoCommit(false);
                    try (PreparedStatement statement = ServerDocumentStore.prepare(connection,
                                    "SELECT community.begin_write(?, ?, ?)", write.text(), write.digest(),
                                    write.isKept());
                            ResultSet rows = statement.executeQuery()) {
                        if (!rows.next()) return Applied.UNKNOWN;
                        return rows.getBoolean(1) ? Applied.NO : Applied.YES;
                    } finally {
                        // What the question recorded is undone; a connection that cannot undo it is closed below.
                        if (!connection.isClosed()) connection.rollback();
                    }
                });
            } finally {
                fresh.close();
            }
        } catch (SQLException | RuntimeException unknown) {
            return Applied.UNKNOWN;
        }
    }
}
