package com.qorvex.firebase.firestore;

import com.qorvex.host.Host;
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

    /**
     * Calls the server's write function, whose call is given up to its last arguments, with the arguments and then the
     * write's id, digest and whether a note waits for it.
     *
     * <p>A connection lost once the statement was sent leaves the write applied or not; with an id, the server is asked
     * which, within the same deadline, so that the write is told once with its true outcome. It is told as failed only
     * where it was not applied, or where the server does not say in time.
     */
    void apply(WriteId write, String call, Object... arguments) {
        Object[] all = Arrays.copyOf(arguments, arguments.length + 3);
        all[arguments.length] = write.text().isEmpty() ? null : write.text();
        all[arguments.length + 1] = write.digest();
        all[arguments.length + 2] = write.isKept();
        String sql = "SELECT " + call + ", ?, ?, ?)";
        // The deadline of the statement, which begins once there is a connection.
        long[] deadline = {0};
        boolean[] isSent = {false};
        try {
            store.call(connection -> {
                deadline[0] = System.nanoTime() + TimeUnit.SECONDS.toNanos(ServerDocumentStore.STATEMENT_SECONDS);
                try (PreparedStatement statement = ServerDocumentStore.prepare(connection, sql, all)) {
                    isSent[0] = true;
                    try (ResultSet rows = statement.executeQuery()) {
                        return rows.next() && rows.getBoolean(1);
                    }
                }
            });
        } catch (IllegalStateException failure) {
            if (!isSent[0] || write.text().isEmpty() || !ServerDocumentStore.isConnectionFailure(failure.getCause())) {
                throw failure;
            }
            if (!wasApplied(write, deadline[0])) throw failure;
            Host.warn(LOG_TAG, "a write's answer was lost with its connection; the server says that it was applied");
        }
    }

    /** As far as the server keeps the id; it shows each account its own writes alone. */
    boolean isApplied(String writeId) {
        return store.call(connection -> {
            try (PreparedStatement statement =
                            ServerDocumentStore.prepare(connection, "SELECT community.is_write_applied(?)", writeId);
                    ResultSet rows = statement.executeQuery()) {
                return rows.next() && rows.getBoolean(1);
            }
        });
    }

    void forget(String writeId) {
        store.call(connection -> {
            try (PreparedStatement statement =
                            ServerDocumentStore.prepare(connection, "SELECT community.forget_write(?)", writeId)) {
                return statement.execute();
            }
        });
    }

    /**
     * Whether the server applied the write of this id, asked on a connection of its own by the deadline: true only where
     * it says so. The question is the write's own first step, undone: recording the id again waits for a transaction
     * that still records it, so the answer holds whichever way that transaction ends.
     */
    private boolean wasApplied(WriteId write, long deadline) {
        long remaining = deadline - System.nanoTime();
        // The driver counts a connection's time in whole seconds, none of which may pass the deadline.
        int connectSeconds =
                (int) Math.min(ServerDocumentStore.CONNECT_SECONDS, TimeUnit.NANOSECONDS.toSeconds(remaining));
        if (connectSeconds < 1) return false;
        try {
            ServerDocumentStore.Link fresh = ServerDocumentStore.link(store.account, connectSeconds, false);
            try {
                return ServerDocumentStore.withDeadline(fresh, deadline - System.nanoTime(), connection -> {
                    connection.setAutoCommit(false);
                    try (PreparedStatement statement = ServerDocumentStore.prepare(connection,
                                    "SELECT community.begin_write(?, ?, ?)", write.text(), write.digest(),
                                    write.isKept());
                            ResultSet rows = statement.executeQuery()) {
                        return rows.next() && !rows.getBoolean(1);
                    } finally {
                        // What the question recorded is undone; a connection that cannot undo it is closed below.
                        if (!connection.isClosed()) connection.rollback();
                    }
                });
            } finally {
                ServerDocumentStore.closeQuietly(fresh.connection());
            }
        } catch (SQLException | RuntimeException unknown) {
            return false;
        }
    }
}
