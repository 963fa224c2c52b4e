package com.qorvex.firebase.firestore;

import com.qorvex.host.Host;
import java.sql.Connection;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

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
    private final ServerListener listener;
    private final ServerWrites writes = new ServerWrites(this);

    public ServerDocumentStore(Account account) {
        this.account = account;
        this.listener = new ServerListener(account);
    }

    @Override
    public void listen(String collection, Runnable changed) {
        if (SplitDocumentStore.isShared(collection)) listener.listen(collection, changed);
    }

    /** Once another account is signed in: its listening thread ends, and its connection is closed. */
    void stop() {
        listener.stop();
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
        writes.apply(write, "community.add_document(?, ?, ?::jsonb", collection, document.id(),
                document.content().toString());
    }

    /** The server applies the patch to the document as it holds it, in the one statement that writes it. */
    @Override
    public void update(String collection, String id, Patch change, WriteId write) {
        writes.apply(write, "community.update_document(?, ?, ?::jsonb", collection, id, change.toServerJson());
    }

    /**
     * One statement, in a transaction of its own: the server records the write's id and the account's vote, moves the
     * count that it holds by the step, whatever count this device saw, and gives the count that resulted. A connection
     * lost once the statement was sent leaves the vote made or not; the server is asked which by the write's id, as for
     * any write, and the count is then not known. One that met a connection that the server had ended is sent again
     * where nothing of it can have been applied, as a write is.
     */
    @Override
    public Number vote(String collection, String id, String field, Number count, int step, WriteId write) {
        return writes.vote(collection, id, field, count, step, write);
    }

    @Override
    public void delete(String collection, String id, WriteId write) {
        writes.apply(write, "community.delete_document(?, ?", collection, id);
    }

    @Override
    public boolean isApplied(String writeId) {
        return writes.isApplied(writeId);
    }

    /** The server prunes the other ids itself, by the same reasons as the SQLite file. */
    @Override
    public void forget(String writeId) {
        writes.forget(writeId);
    }

    /**
     * What a request throws that met a connection that had been ended, by the server as it restarts or by the network,
     * rather than cut off at its deadline: one that was made before the request, so that the request may be sent once
     * more on a new one.
     */
    static final class Ended extends Exception {
        final Unreachable told;

        Ended(Unreachable told) {
            super(told.getMessage(), told, false, false);
            this.told = told;
        }
    }

    /**
     * Runs a request that changes nothing, or nothing twice, as {@link #callOnce} does; one that met a connection that
     * had been ended is sent once more, on a new one. A write goes through {@link ServerWrites}, which asks first.
     */
    <T> T read(ServerLink.Work<T> work) {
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
    <T> T callOnce(ServerLink.Work<T> work) throws Ended {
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

    static PreparedStatement prepare(Connection connection, String sql, Object... arguments)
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

}
