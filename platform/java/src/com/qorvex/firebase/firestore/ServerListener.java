package com.qorvex.firebase.firestore;

import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.host.Host;
import java.sql.Connection;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/**
 * Hears the changes that other machines make to the collections listened to, from the server's log of changes, which a
 * thread of its own reads on a connection of its own every half second, and hands to the worker. Every write logs its
 * change in its own transaction, so that no write waits for a listener.
 *
 * <p>Each read starts at the oldest transaction that was running at the read before, so that a change that such a
 * transaction commits later is read too; what a read finds again, it tells apart by the entry's sequence. Where the
 * server cannot tell all that changed since (after a connection is made again, or when the entries of the mark are
 * pruned), every listener runs once.
 */
final class ServerListener {
    private static final String LOG_TAG = "community";
    /** How long the thread waits between two reads of the log. */
    private static final long POLL_MILLISECONDS = 500;
    /** After a connection for listening fails, the next try waits this long, so that a server that is down costs little. */
    private static final long RETRY_MILLISECONDS = 2000;

    private final ServerDocumentStore.Account account;
    /** By collection: what to run on the worker when it changed. Shared with the listening thread. */
    private final Map<String, Runnable> heard = new ConcurrentHashMap<>();
    private Thread listening;

    ServerListener(ServerDocumentStore.Account account) {
        this.account = account;
    }

    /** In place of any earlier one for the collection. */
    void listen(String collection, Runnable changed) {
        heard.put(collection, changed);
        if (listening != null) return;
        listening = new Thread(this::hear, "community-listener");
        listening.setDaemon(true);
        listening.start();
    }

    /** Its thread ends, and closes its connection. */
    void stop() {
        if (listening != null) listening.interrupt();
    }

    private void hear() {
        Connection connection = null;
        // The transaction from which the next read starts, as the server writes it; none before the first read.
        String mark = null;
        // The entries of the last read, which the next may find again.
        Set<Long> read = new HashSet<>();
        try {
            while (!Thread.currentThread().isInterrupted()) {
                try {
                    if (connection == null) {
                        connection = ServerLink.open(account, ServerLink.CONNECT_SECONDS, true).connection();
                        // Whatever changed while no connection listened is run for below, as a read with no mark.
                        mark = null;
                    }
                    mark = read(connection, mark, read);
                    Thread.sleep(POLL_MILLISECONDS);
                } catch (SQLException failure) {
                    // Once for each time that it stops, rather than at every try while the server is away.
                    if (connection != null) {
                        Host.warn(LOG_TAG, "listening stopped: " + ServerFailures.serverMessage(failure));
                    }
                    ServerLink.closeQuietly(connection);
                    connection = null;
                    Thread.sleep(RETRY_MILLISECONDS);
                }
            }
        } catch (InterruptedException stopped) {
            // Ended by stop().
        } finally {
            ServerLink.closeQuietly(connection);
        }
    }

    /** Reads the log from the mark, runs the listeners of the collections that changed, and gives the next mark. */
    private String read(Connection connection, String mark, Set<Long> read) throws SQLException {
        Map<String, Runnable> listened = Map.copyOf(heard);
        String next;
        boolean isComplete;
        Set<Long> found = new HashSet<>();
        Set<String> changed = new HashSet<>();
        try (PreparedStatement statement = connection.prepareStatement(
                "SELECT mark::text, complete, seq, collection FROM community.changes_since(?::xid8, ?)")) {
            statement.setString(1, mark);
            statement.setArray(2, connection.createArrayOf("text", listened.keySet().toArray()));
            try (ResultSet rows = statement.executeQuery()) {
                if (!rows.next()) throw new SQLException("the server's log of changes gave no mark");
                next = rows.getString(1);
                isComplete = rows.getBoolean(2);
                do {
                    long seq = rows.getLong(3);
                    if (rows.wasNull()) continue;
                    found.add(seq);
                    if (!read.contains(seq)) changed.add(rows.getString(4));
                } while (rows.next());
            }
        }
        read.clear();
        read.addAll(found);
        listened.forEach((collection, listener) -> {
            if (!isComplete || changed.contains(collection)) LocalBackend.WORKER.execute(listener);
        });
        return next;
    }
}
