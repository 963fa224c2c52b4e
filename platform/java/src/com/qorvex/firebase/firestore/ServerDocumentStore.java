package com.qorvex.firebase.firestore;

import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.host.Host;
import java.sql.Connection;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.TimeUnit;
import java.util.function.Consumer;
import org.postgresql.PGConnection;
import org.postgresql.PGNotification;

/**
 * Collections of documents on the community server, over one {@link ServerLink}: a connection that fails is dropped
 * and made again by the next request. The server's rules judge every write; a write that they refuse throws {@link
 * Refused}, and {@link ServerFailures} tells every other failure apart.
 *
 * <p>Every value is an argument of its statement, never part of its text.
 */
public final class ServerDocumentStore implements DocumentStore {
    /** What a write that the server's rules refuse throws, with the server's reason. */
    public static final class Refused extends IllegalStateException {
        private final boolean pastBound;

        Refused(String reason) {
            this(reason, false);
        }

        Refused(String reason, boolean pastBound) {
            super(reason);
            this.pastBound = pastBound;
        }

        /** Refused for a bound of what a document or an account holds, rather than for whose the change is. */
        public boolean isPastBound() {
            return pastBound;
        }
    }

    /**
     * What a request throws when the connection to the server failed, or could not be made: the server is down or out
     * of reach. A write may or may not have been applied.
     */
    public static final class Unreachable extends IllegalStateException {
        Unreachable(String reason, Throwable cause) {
            super(reason, cause);
        }
    }

    /**
     * What a request throws when the server that answered is not the one that the settings trust: its certificate does
     * not come from their authority, or does not name their host. Nothing was sent to it.
     */
    public static final class Untrusted extends IllegalStateException {
        Untrusted(String reason, Throwable cause) {
            super(reason, cause);
        }
    }

    /** What the server answers when it fails a request, with its code. */
    public static final class Failure extends IllegalStateException {
        private final String state;

        Failure(String state, String reason) {
            this(state, reason, null);
        }

        Failure(String state, String reason, Throwable cause) {
            super(reason, cause);
            this.state = state == null ? "" : state;
        }

        public String state() {
            return state;
        }
    }

    private static final String LOG_TAG = "community";
    /** How long the listening thread waits for a notification before it looks for new collections to hear. */
    private static final int LISTEN_POLL_MILLISECONDS = 500;
    /** After a connection for listening fails, the next try waits this long, so that a server that is down costs little. */
    private static final long LISTEN_RETRY_MILLISECONDS = 2000;
    /** The server's channel names are identifiers of at most this many bytes; its trigger cuts them so too. */
    private static final int CHANNEL_LENGTH = 63;
    /** The ids of the documents left out of lists that the log has told, up to a bound. */
    private static final Set<String> UNREADABLE = ConcurrentHashMap.newKeySet();
    private static final int UNREADABLE_TOLD = 1000;
    /** The levels that the native half reads of a reply, less the reply's own object and its list of documents. */
    private static final int NATIVE_DEPTH = 1000 - 2;

    /** The settings of a connection: where the server is, whose authority signs its certificate, and the account. */
    public record Account(String uri, String authority, String user, String password) {
        @Override
        public String toString() {
            // A record would print the password.
            return user + " at " + uri;
        }
    }

    final Account account;
    private ServerLink link;
    /** By channel: what to run on the worker when the server announces a change. Shared with the listening thread. */
    private final Map<String, Runnable> heard = new ConcurrentHashMap<>();
    private Thread listening;

    public ServerDocumentStore(Account account) {
        this.account = account;
    }

    /**
     * The server announces each write on a channel per collection. A thread of its own waits on a connection of its
     * own, since a connection serves one thread, and hands what it hears to the worker; after its connection is made
     * again, it runs every listener once, for what it may have missed.
     */
    @Override
    public void listen(String collection, Runnable changed) {
        if (!SplitDocumentStore.isShared(collection)) return;
        heard.put(channelOf(collection), changed);
        if (listening != null) return;
        listening = new Thread(this::hear, "community-listener");
        listening.setDaemon(true);
        listening.start();
    }

    /** A shared collection's name holds only letters, digits, '_' and '-', so it is safe inside the quotes. */
    private static String channelOf(String collection) {
        String channel = "community:" + collection;
        return channel.substring(0, Math.min(channel.length(), CHANNEL_LENGTH));
    }

    private void hear() {
        Set<String> listened = new HashSet<>();
        Connection listener = null;
        while (!Thread.currentThread().isInterrupted()) {
            try {
                if (listener == null) {
                    listener = ServerLink.open(account, ServerLink.CONNECT_SECONDS, true).connection();
                    listened.clear();
                    // Whatever changed while no connection listened.
                    heard.values().forEach(LocalBackend.WORKER::execute);
                }
                for (String channel : heard.keySet()) {
                    if (!listened.add(channel)) continue;
                    try (Statement statement = listener.createStatement()) {
                        statement.execute("LISTEN \"" + channel.replace("\"", "\"\"") + "\"");
                    }
                }
                PGNotification[] notifications =
                        listener.unwrap(PGConnection.class).getNotifications(LISTEN_POLL_MILLISECONDS);
                if (notifications == null) continue;
                Set<String> channels = new HashSet<>();
                for (PGNotification notification : notifications) channels.add(notification.getName());
                for (String channel : channels) {
                    Runnable changed = heard.get(channel);
                    if (changed != null) LocalBackend.WORKER.execute(changed);
                }
            } catch (SQLException failure) {
                // Once for each time that it stops, rather than at every try while the server is away.
                if (listener != null) Host.warn(LOG_TAG, "listening stopped: " + ServerFailures.serverMessage(failure));
                ServerLink.closeQuietly(listener);
                listener = null;
                try {
                    Thread.sleep(LISTEN_RETRY_MILLISECONDS);
                } catch (InterruptedException stopped) {
                    return;
                }
            }
        }
        ServerLink.closeQuietly(listener);
    }

    /** Once another account is signed in: its listening thread ends, and its connection is closed. */
    void stop() {
        if (listening != null) listening.interrupt();
        close();
    }

    @Override
    public List<Document> find(Query query) {
        List<Object> arguments = new ArrayList<>();
        String sql = query.toServerSql(arguments);
        return read(connection -> list(connection, sql, arguments.toArray()));
    }

    /**
     * The band of latitudes that the local store reads, narrowed to the longitudes that the circle can reach: one box,
     * or two on either side of the date line. A place that the server holds no point of is read too, as the local store
     * would; the distance then decides.
     */
    @Override
    public List<Document> findNear(String collection, GeoPoint centre, double kilometres) {
        double band = GeoPoint.degreesOf(kilometres) + LocalDocumentStore.LATITUDE_MARGIN;
        List<String> boxes = centre.boxesWithin(band);
        List<Document> documents = read(connection -> list(connection,
                "SELECT id, community.listed_members(members) FROM community.readable_documents"
                        + " WHERE collection = ?"
                        + " AND members ?? 'firestore_geo_point' AND members -> 'firestore_geo_point' ->> 'key' = ?"
                        + " AND members -> 'firestore_geo_point' -> 'latitude' BETWEEN ?::jsonb AND ?::jsonb"
                        + " AND (community.place_of(members) <@ ?::box OR community.place_of(members) <@ ?::box"
                        + " OR community.place_of(members) IS NULL) ORDER BY id COLLATE \"C\"",
                collection, centre.field(), Json.write(centre.latitude() - band),
                Json.write(centre.latitude() + band), boxes.get(0), boxes.get(boxes.size() - 1)));
        documents.removeIf(document -> centre.kilometresTo(document.geoPoint()) > kilometres);
        return documents;
    }

    @Override
    public void add(String collection, Json fields, WriteId write) {
        Document document = new Document(DocumentIds.next(), new Json());
        document.merge(fields);
        write(write, connection -> execute(connection,
                "INSERT INTO community.documents (collection, id, members) VALUES (?, ?, ?::jsonb)", collection,
                document.id(), document.content().toString()));
    }

    @Override
    public void update(String collection, String id, Consumer<Document> change, WriteId write) {
        write(write, connection -> {
            List<Document> found = select(connection,
                    "SELECT id, members::text FROM community.documents WHERE collection = ? AND id = ? FOR UPDATE",
                    collection, id);
            if (found.isEmpty()) throw new MissingDocument(collection, id);
            change.accept(found.get(0));
            execute(connection, "UPDATE community.documents SET members = ?::jsonb WHERE collection = ? AND id = ?",
                    found.get(0).content().toString(), collection, id);
        });
    }

    @Override
    public void delete(String collection, String id, WriteId write) {
        write(write, connection -> execute(connection,
                "DELETE FROM community.documents WHERE collection = ? AND id = ?", collection, id));
    }

    @Override
    public boolean isApplied(String writeId) {
        // The server shows each account its own writes alone.
        return read(connection -> {
            try (PreparedStatement statement =
                            prepare(connection, "SELECT 1 FROM community.applied_writes WHERE id = ?", writeId);
                    ResultSet rows = statement.executeQuery()) {
                return rows.next();
            }
        });
    }

    /** The server prunes the other ids itself, by the same reasons as the SQLite file. */
    @Override
    public void forget(String writeId) {
        read(connection -> {
            try (PreparedStatement statement = prepare(connection, "SELECT community.forget_write(?)", writeId)) {
                return statement.execute();
            }
        });
    }

    private interface WriteWork {
        void run(Connection connection) throws SQLException;
    }

    /**
     * Applies the work in one transaction that begins by recording the write's id, or does nothing when the server has
     * recorded it: the write was applied before, and its answer was lost or it was sent again. An id that the server
     * recorded for another write throws {@link OtherWrite}, as in the SQLite file.
     *
     * <p>A connection lost once the commit was sent leaves the write applied or not; with an id, the server is asked
     * which, within the same deadline, so that the write is told once with its true outcome. It is told as failed only
     * where it was not applied, or where the server does not say in time. A write that met a connection that the server
     * had ended, as it does when it restarts, is sent once more on a new one where nothing of it can have been applied:
     * its commit was never sent, or the server says that its id is not recorded.
     */
    private void write(WriteId write, WriteWork work) {
        for (boolean mayResend = true;; mayResend = false) {
            WriteAttempt attempt = new WriteAttempt();
            IllegalStateException failure;
            try {
                sendWrite(write, work, attempt);
                return;
            } catch (Ended ended) {
                failure = ended.told;
            } catch (IllegalStateException other) {
                failure = other;
                mayResend = false;
            }
            Applied applied = outcome(write, attempt, failure);
            if (applied == Applied.YES) {
                Host.warn(LOG_TAG, "a write's answer was lost with its connection; the server says that it was applied");
                return;
            }
            if (!mayResend || applied != Applied.NO) throw failure;
            Host.warn(LOG_TAG, "a write met a connection that the server had ended; it is sent again on a new one");
        }
    }

    /** What one sending of a write came to before it failed. */
    private static final class WriteAttempt {
        /** The deadline of the work, which begins once there is a connection. */
        long deadline;
        boolean isCommitSent;
    }

    private void sendWrite(WriteId write, WriteWork work, WriteAttempt attempt) throws Ended {
        callOnce(connection -> {
            attempt.deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(ServerLink.STATEMENT_SECONDS);
            connection.setAutoCommit(false);
            try {
                boolean isNew = true;
                if (!write.text().isEmpty()) {
                    try (PreparedStatement statement = prepare(connection, "SELECT community.begin_write(?, ?, ?)",
                                    write.text(), write.digest(), write.isKept());
                            ResultSet rows = statement.executeQuery()) {
                        isNew = rows.next() && rows.getBoolean(1);
                    }
                }
                if (isNew) work.run(connection);
                attempt.isCommitSent = true;
                connection.commit();
            } catch (SQLException | RuntimeException failure) {
                rollBack(connection, failure);
                throw failure;
            } finally {
                if (!connection.isClosed()) connection.setAutoCommit(true);
            }
            return null;
        });
    }

    /** Whether the server applied a write, as far as this device can tell. */
    private enum Applied {
        YES,
        NO,
        /** The server does not say, or the write has no id to ask by. */
        UNKNOWN,
    }

    /**
     * Whether the write that failed so was applied: not where the server failed it or its commit was never sent, since
     * a transaction that is not committed changes nothing; else, for a lost connection, as the server says of its id.
     */
    private Applied outcome(WriteId write, WriteAttempt attempt, IllegalStateException failure) {
        if (!attempt.isCommitSent || !ServerFailures.isConnectionFailure(failure.getCause())) return Applied.NO;
        if (write.text().isEmpty()) return Applied.UNKNOWN;
        return wasApplied(write, attempt.deadline);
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
            ServerLink fresh = ServerLink.open(account, connectSeconds, false);
            try {
                return fresh.run(deadline - System.nanoTime(), connection -> {
                    connection.setAutoCommit(false);
                    try (PreparedStatement statement = prepare(connection, "SELECT community.begin_write(?, ?, ?)",
                                    write.text(), write.digest(), write.isKept());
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

    private static void rollBack(Connection connection, Exception failure) {
        try {
            if (!connection.isClosed()) connection.rollback();
        } catch (SQLException alreadyGone) {
            failure.addSuppressed(alreadyGone);
        }
    }

    /**
     * What a request throws that met a connection that had been ended, by the server as it restarts or by the network,
     * rather than cut off at its deadline: one that was made before the request, so that the request may be sent once
     * more on a new one.
     */
    private static final class Ended extends Exception {
        final Unreachable told;

        Ended(Unreachable told) {
            super(told.getMessage(), told, false, false);
            this.told = told;
        }
    }

    /**
     * Runs a request that changes nothing, or nothing twice, as {@link #callOnce} does; one that met a connection that
     * had been ended is sent once more, on a new one. A write goes through {@link #write}, which asks first.
     */
    private <T> T read(ServerLink.Work<T> work) {
        try {
            return callOnce(work);
        } catch (Ended ended) {
            Host.warn(LOG_TAG, "a request met a connection that the server had ended; it is sent again on a new one");
            try {
                return callOnce(work);
            } catch (Ended again) {
                throw again.told;
            }
        }
    }

    /**
     * Runs the work on the connection, made first if there is none, within its deadline, and drops a connection that
     * failed or was cut off. Throws {@link Ended} where the connection had been made before and was lost otherwise than
     * by the deadline.
     */
    private <T> T callOnce(ServerLink.Work<T> work) throws Ended {
        ServerLink current = link;
        boolean isMadeBefore = current != null;
        try {
            if (current == null) current = link = ServerLink.open(account);
            try {
                return current.run(work);
            } finally {
                if (current.isClosed()) link = null;
            }
        } catch (SQLException failure) {
            RuntimeException told = ServerFailures.told(failure, current);
            if (told instanceof Unreachable unreachable) {
                close();
                if (isMadeBefore && !current.wasCut()) throw new Ended(unreachable);
            }
            throw told;
        }
    }

    private void close() {
        if (link != null) link.close();
        link = null;
    }

    /** Connects as the account, which the server checks, and closes the connection again. */
    static void check(Account account) {
        call(account, "SELECT 1");
    }

    /** Runs one statement as the account on a connection of its own. */
    static void call(Account account, String sql, Object... arguments) {
        ServerLink link = null;
        try {
            link = ServerLink.open(account);
            link.run(connection -> {
                try (PreparedStatement statement = prepare(connection, sql, arguments)) {
                    return statement.execute();
                }
            });
        } catch (SQLException failure) {
            throw ServerFailures.told(failure, link);
        } finally {
            if (link != null) link.close();
        }
    }

    private static PreparedStatement prepare(Connection connection, String sql, Object... arguments)
            throws SQLException {
        PreparedStatement statement = connection.prepareStatement(sql);
        try {
            for (int index = 0; index < arguments.length; index++) statement.setObject(index + 1, arguments[index]);
            return statement;
        } catch (SQLException failure) {
            statement.close();
            throw failure;
        }
    }

    private static List<Document> select(Connection connection, String sql, Object... arguments) throws SQLException {
        return select(connection, false, sql, arguments);
    }

    /**
     * The documents of a list, less those that the game cannot read, which the server's rules keep out of every write
     * but an administrator, or a player before the rules, may have stored: each is left out, and told in the log the
     * first time that it is.
     */
    private static List<Document> list(Connection connection, String sql, Object... arguments) throws SQLException {
        return select(connection, true, sql, arguments);
    }

    private static List<Document> select(Connection connection, boolean skipsUnreadable, String sql,
            Object... arguments) throws SQLException {
        List<Document> documents = new ArrayList<>();
        try (PreparedStatement statement = prepare(connection, sql, arguments);
                ResultSet rows = statement.executeQuery()) {
            while (rows.next()) {
                String id = rows.getString(1);
                try {
                    String members = rows.getString(2);
                    // The server sends no members of a document larger than the game reads in a list.
                    if (members == null) throw new IllegalArgumentException("larger than the game reads");
                    Json content = Json.parse(members);
                    if (skipsUnreadable && depthOf(content) > NATIVE_DEPTH) {
                        throw new IllegalArgumentException("nested deeper than the game reads");
                    }
                    documents.add(new Document(id, content));
                } catch (IllegalArgumentException unreadable) {
                    if (!skipsUnreadable) throw unreadable;
                    if (UNREADABLE.size() < UNREADABLE_TOLD && UNREADABLE.add(id)) {
                        Host.warn(LOG_TAG, "the document " + id + " cannot be read, and is left out of every list: "
                                + unreadable.getMessage());
                    }
                }
            }
        }
        return documents;
    }

    /** How many levels of a document, itself one of them, are within the ones that the native half reads of a reply. */
    private static int depthOf(Object value) {
        Iterable<?> inside = value instanceof Json json ? json.members().values()
                : value instanceof List<?> list ? list : List.of();
        int deepest = 0;
        for (Object element : inside) deepest = Math.max(deepest, depthOf(element));
        return value instanceof Json || value instanceof List<?> ? deepest + 1 : 0;
    }

    private static void execute(Connection connection, String sql, Object... arguments) throws SQLException {
        try (PreparedStatement statement = prepare(connection, sql, arguments)) {
            statement.executeUpdate();
        }
    }
}
