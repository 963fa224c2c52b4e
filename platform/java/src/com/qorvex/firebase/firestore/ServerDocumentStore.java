package com.qorvex.firebase.firestore;

import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.host.Host;
import java.io.IOException;
import java.net.InetAddress;
import java.net.Socket;
import java.net.URI;
import java.net.URISyntaxException;
import java.security.cert.CertificateException;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.PreparedStatement;
import java.sql.ResultSet;
import java.sql.SQLException;
import java.sql.Statement;
import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Properties;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Executors;
import java.util.concurrent.FutureTask;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;
import java.util.function.Consumer;
import org.postgresql.PGConnection;
import org.postgresql.PGNotification;

/**
 * Collections of documents on the community server, over one TLS connection that checks the server's certificate
 * against the authority's and its name against the host's. The server's rules judge every write; a write that they
 * refuse throws {@link Refused}. A connection that fails is dropped and made again by the next request.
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

    /**
     * A connection is given up once the server has left it waiting that long in all, from the name's look-up to the
     * last answer before it is made, this computer's own work on it not counted; a request that the server has not
     * answered, after the second, which is also as long as the server lets a statement run.
     */
    public static final int CONNECT_SECONDS = 5;
    public static final int STATEMENT_SECONDS = 10;
    private static final String LOG_TAG = "community";
    private static final String INSUFFICIENT_PRIVILEGE = "42501";
    /** What the server's rules raise for a write past a bound of what a document or an account holds. */
    private static final String PAST_BOUND = "LB001";
    /** What the server's community.begin_write raises for an id that it recorded for another write. */
    private static final String OTHER_WRITE = "LW001";
    /** The class of the codes that say the connection itself failed, and the code of one that could not be made. */
    private static final String CONNECTION_EXCEPTION = "08";
    private static final String CONNECTION_UNABLE = "08001";
    /** The server ends the connection as it stops or restarts, or refuses it while it starts: lost, as a dropped one. */
    private static final Set<String> SHUTTING_DOWN = Set.of("57P01", "57P02", "57P03");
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

    /**
     * What a connection throws that was refused for the server's certificate, with the driver's words and code, so that
     * whoever reads only those reads it as before.
     */
    private static final class UntrustedServer extends SQLException {
        UntrustedServer(SQLException refusal) {
            super(refusal.getMessage(), refusal.getSQLState(), refusal);
        }
    }

    /** The settings of a connection: where the server is, whose authority signs its certificate, and the account. */
    public record Account(String uri, String authority, String user, String password) {
        @Override
        public String toString() {
            // A record would print the password.
            return user + " at " + uri;
        }
    }

    final Account account;
    /** A connection and the plain socket under it, whose closing cuts the connection off. */
    private record Link(Connection connection, Socket socket) {}

    /** Cuts off the requests that pass their deadline. */
    private static final ScheduledExecutorService deadlines = Executors.newSingleThreadScheduledExecutor(work -> {
        Thread thread = new Thread(work, "community-deadlines");
        thread.setDaemon(true);
        return thread;
    });

    private Link link;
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
                    listener = link(account, CONNECT_SECONDS, true).connection();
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
                if (listener != null) Host.warn(LOG_TAG, "listening stopped: " + serverMessage(failure));
                closeQuietly(listener);
                listener = null;
                try {
                    Thread.sleep(LISTEN_RETRY_MILLISECONDS);
                } catch (InterruptedException stopped) {
                    return;
                }
            }
        }
        closeQuietly(listener);
    }

    /** Once another account is signed in: its listening thread ends, and its connection is closed. */
    void stop() {
        if (listening != null) listening.interrupt();
        close();
    }

    /**
     * The JDBC address of the host, port and database of a postgresql:// URI. Its parameters are left out, since the
     * driver would let them override the checks that the connection makes.
     */
    static String jdbcUrl(String uri) {
        URI parsed;
        try {
            parsed = new URI(uri);
        } catch (URISyntaxException malformed) {
            throw new IllegalArgumentException("not a URI: " + uri, malformed);
        }
        String database = parsed.getPath() == null ? "" : parsed.getPath().replaceFirst("^/", "");
        if (!"postgresql".equals(parsed.getScheme()) || parsed.getHost() == null || database.isEmpty()) {
            throw new IllegalArgumentException("not a postgresql://HOST:PORT/DATABASE URI: " + uri);
        }
        String port = parsed.getPort() < 0 ? "" : ":" + parsed.getPort();
        return "jdbc:postgresql://" + parsed.getHost() + port + "/" + database;
    }

    @Override
    public List<Document> find(Query query) {
        List<Object> arguments = new ArrayList<>();
        String sql = query.toServerSql(arguments);
        return call(connection -> list(connection, sql, arguments.toArray()));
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
        List<Document> documents = call(connection -> list(connection,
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
        return call(connection -> {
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
        call(connection -> {
            try (PreparedStatement statement = prepare(connection, "SELECT community.forget_write(?)", writeId)) {
                return statement.execute();
            }
        });
    }

    private interface Work<T> {
        T run(Connection connection) throws SQLException;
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
     * where it was not applied, or where the server does not say in time.
     */
    private void write(WriteId write, WriteWork work) {
        // The deadline of the work, which begins once there is a connection.
        long[] deadline = {0};
        boolean[] isCommitSent = {false};
        try {
            call(connection -> {
                deadline[0] = System.nanoTime() + TimeUnit.SECONDS.toNanos(STATEMENT_SECONDS);
                connection.setAutoCommit(false);
                try {
                    boolean isNew = true;
                    if (!write.text().isEmpty()) {
                        try (PreparedStatement statement =
                                        prepare(connection, "SELECT community.begin_write(?, ?, ?)", write.text(),
                                                write.digest(), write.isKept());
                                ResultSet rows = statement.executeQuery()) {
                            isNew = rows.next() && rows.getBoolean(1);
                        }
                    }
                    if (isNew) work.run(connection);
                    isCommitSent[0] = true;
                    connection.commit();
                } catch (SQLException | RuntimeException failure) {
                    rollBack(connection, failure);
                    throw failure;
                } finally {
                    if (!connection.isClosed()) connection.setAutoCommit(true);
                }
                return null;
            });
        } catch (IllegalStateException failure) {
            if (!isCommitSent[0] || write.text().isEmpty() || !isConnectionFailure(failure.getCause())) throw failure;
            if (!wasApplied(write, deadline[0])) throw failure;
            Host.warn(LOG_TAG, "a write's answer was lost with its connection; the server says that it was applied");
        }
    }

    private static boolean isConnectionFailure(Throwable failure) {
        if (!(failure instanceof SQLException sql)) return false;
        String state = sql.getSQLState();
        return state == null || state.startsWith(CONNECTION_EXCEPTION) || SHUTTING_DOWN.contains(state);
    }

    /**
     * Whether the server applied the write of this id, asked on a connection of its own by the deadline: true only where
     * it says so. The question is the write's own first step, undone: recording the id again waits for a transaction
     * that still records it, so the answer holds whichever way that transaction ends.
     */
    private boolean wasApplied(WriteId write, long deadline) {
        long remaining = deadline - System.nanoTime();
        // The driver counts a connection's time in whole seconds, none of which may pass the deadline.
        int connectSeconds = (int) Math.min(CONNECT_SECONDS, TimeUnit.NANOSECONDS.toSeconds(remaining));
        if (connectSeconds < 1) return false;
        try {
            Link fresh = link(account, connectSeconds, false);
            try {
                return withDeadline(fresh, deadline - System.nanoTime(), connection -> {
                    connection.setAutoCommit(false);
                    try (PreparedStatement statement = prepare(connection, "SELECT community.begin_write(?, ?, ?)",
                                    write.text(), write.digest(), write.isKept());
                            ResultSet rows = statement.executeQuery()) {
                        return rows.next() && !rows.getBoolean(1);
                    } finally {
                        // What the question recorded is undone; a connection that cannot undo it is closed below.
                        if (!connection.isClosed()) connection.rollback();
                    }
                });
            } finally {
                closeQuietly(fresh.connection());
            }
        } catch (SQLException | RuntimeException unknown) {
            return false;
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
     * Runs the work on the connection, made first if there is none, within its deadline, and drops a connection that
     * failed or was cut off.
     */
    private <T> T call(Work<T> work) {
        try {
            if (link == null) link = link(account);
            Link current = link;
            try {
                return withDeadline(current, work);
            } finally {
                if (current.connection().isClosed()) link = null;
            }
        } catch (SQLException failure) {
            if (INSUFFICIENT_PRIVILEGE.equals(failure.getSQLState())) throw new Refused(serverMessage(failure));
            if (PAST_BOUND.equals(failure.getSQLState())) throw new Refused(serverMessage(failure), true);
            if (OTHER_WRITE.equals(failure.getSQLState())) throw new OtherWrite(serverMessage(failure), failure);
            if (failure instanceof UntrustedServer) throw untrusted(failure);
            if (isConnectionLost(failure)) {
                close();
                throw new Unreachable("the community server: " + serverMessage(failure), failure);
            }
            throw new Failure(failure.getSQLState(), "the community server: " + serverMessage(failure), failure);
        }
    }

    private static Untrusted untrusted(SQLException refusal) {
        return new Untrusted("not the community server that the settings trust: " + serverMessage(refusal), refusal);
    }

    private boolean isConnectionLost(SQLException failure) {
        if (isConnectionFailure(failure) && failure.getSQLState() != null) return true;
        try {
            return link != null && !link.connection().isValid(CONNECT_SECONDS);
        } catch (SQLException unknown) {
            return true;
        }
    }

    private void close() {
        if (link != null) closeQuietly(link.connection());
        link = null;
    }

    /**
     * Runs the work, and cuts the connection off once it has taken {@link #STATEMENT_SECONDS}: the driver's own
     * timeouts would wait as long again, for a cancel that needs a connection of its own or for the goodbye of TLS,
     * neither of which a server that hangs answers. A connection cut off is closed, even where its answer came in time.
     */
    private static <T> T withDeadline(Link link, Work<T> work) throws SQLException {
        return withDeadline(link, TimeUnit.SECONDS.toNanos(STATEMENT_SECONDS), work);
    }

    private static <T> T withDeadline(Link link, long nanoseconds, Work<T> work) throws SQLException {
        ScheduledFuture<?> deadline =
                deadlines.schedule(() -> closeQuietly(link.socket()), nanoseconds, TimeUnit.NANOSECONDS);
        try {
            return work.run(link.connection());
        } finally {
            if (!deadline.cancel(false)) closeQuietly(link.connection());
        }
    }

    private static Link link(Account account) throws SQLException {
        return link(account, CONNECT_SECONDS, false);
    }

    /**
     * A new connection, which the server has the seconds given in all to answer while it is made. A connection for
     * listening bounds each read by the socket's own timeout, since the listening thread alone waits for it.
     */
    private static Link link(Account account, int connectSeconds, boolean isListening) throws SQLException {
        String token = ServerSockets.expect();
        Connection connection = null;
        ServerSockets.PatientSocket socket;
        try {
            connection = connect(account, token, connectSeconds, isListening);
        } catch (SQLException failure) {
            if (ServerNames.wasRefused(token) || isCertificateRefused(failure)) throw new UntrustedServer(failure);
            throw failure;
        } finally {
            // Forgotten whichever way the connection ended, a failure of any kind included.
            socket = ServerSockets.take(token);
            ServerNames.wasRefused(token);
        }
        if (socket == null) {
            closeQuietly(connection);
            throw new IllegalStateException("the driver made its socket elsewhere, so no deadline could cut it off");
        }
        socket.made();
        return new Link(connection, socket);
    }

    /** Whether the TLS handshake failed at the certificate: one that the authority did not sign, or one expired. */
    private static boolean isCertificateRefused(SQLException failure) {
        for (Throwable cause = failure; cause != null; cause = cause.getCause()) {
            if (cause instanceof CertificateException) return true;
        }
        return false;
    }

    /** Connects as the account, which the server checks, and closes the connection again. */
    static void check(Account account) {
        call(account, "SELECT 1");
    }

    /** Runs one statement as the account on a connection of its own. */
    static void call(Account account, String sql, Object... arguments) {
        try {
            Link link = link(account);
            try {
                withDeadline(link, connection -> {
                    try (PreparedStatement statement = prepare(connection, sql, arguments)) {
                        return statement.execute();
                    }
                });
            } finally {
                closeQuietly(link.connection());
            }
        } catch (SQLException failure) {
            if (INSUFFICIENT_PRIVILEGE.equals(failure.getSQLState())) throw new Refused(serverMessage(failure));
            if (PAST_BOUND.equals(failure.getSQLState())) throw new Refused(serverMessage(failure), true);
            if (failure instanceof UntrustedServer) throw untrusted(failure);
            throw new Failure(failure.getSQLState(), "the community server: " + serverMessage(failure));
        }
    }

    /**
     * The plain socket is kept under the token for {@link #link}. The server's time to answer is counted by the socket,
     * from what the name's look-up left of it: a deadline of the driver's own (its loginTimeout) would count this
     * computer's work too, which takes a JVM's first TLS connection half a second of processor time, and many seconds
     * on a computer whose processors are busy.
     */
    private static Connection connect(Account account, String token, int connectSeconds, boolean isListening)
            throws SQLException {
        String url = jdbcUrl(account.uri());
        long patience = TimeUnit.SECONDS.toNanos(connectSeconds);
        long lookedUp = System.nanoTime();
        lookUp(URI.create(account.uri()).getHost(), patience);
        patience -= System.nanoTime() - lookedUp;
        Properties properties = new Properties();
        properties.setProperty("user", account.user());
        properties.setProperty("password", account.password());
        // Whatever the URI says, the certificate is checked, against the settings' authority alone.
        properties.setProperty("ssl", "true");
        properties.setProperty("sslfactory", "org.postgresql.ssl.LibPQFactory");
        properties.setProperty("sslmode", "verify-full");
        properties.setProperty("sslrootcert", account.authority());
        properties.setProperty("sslhostnameverifier", ServerNames.class.getName());
        // So that no certificate or key of the user's own is offered.
        properties.setProperty("sslcert", "");
        properties.setProperty("sslkey", "");
        properties.setProperty("connectTimeout", Integer.toString(connectSeconds));
        properties.setProperty("loginTimeout", "0");
        properties.setProperty(ServerSockets.PATIENCE_SETTING,
                Long.toString(Math.max(1, TimeUnit.NANOSECONDS.toMillis(patience))));
        // The server ends a statement that runs too long itself, so that it does not work on for a client that is gone.
        properties.setProperty("options", "-c statement_timeout=" + STATEMENT_SECONDS * 1000);
        properties.setProperty("socketFactory", ServerSockets.class.getName());
        properties.setProperty(ServerSockets.TOKEN_SETTING, token);
        if (isListening) properties.setProperty("socketTimeout", Integer.toString(STATEMENT_SECONDS));
        properties.setProperty("tcpKeepAlive", "true");
        properties.setProperty("ApplicationName", "ladder");
        return DriverManager.getConnection(url, properties);
    }

    /**
     * Looks the server's name up, within the time given, so that the driver's own look-up, which nothing bounds, finds
     * it in the JVM's cache. An address needs none.
     */
    private static void lookUp(String host, long nanoseconds) throws SQLException {
        String name = host.startsWith("[") && host.endsWith("]") ? host.substring(1, host.length() - 1) : host;
        if (name.contains(":") || name.matches("[0-9.]*")) return;
        FutureTask<InetAddress[]> lookUp = new FutureTask<>(() -> InetAddress.getAllByName(name));
        Thread thread = new Thread(lookUp, "community-look-up");
        thread.setDaemon(true);
        thread.start();
        try {
            lookUp.get(nanoseconds, TimeUnit.NANOSECONDS);
        } catch (TimeoutException late) {
            throw new SQLException("the name " + name + " was not looked up in time", CONNECTION_UNABLE, late);
        } catch (ExecutionException unknown) {
            throw new SQLException("the name " + name + " is not known: " + unknown.getCause(), CONNECTION_UNABLE,
                    unknown.getCause());
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
            throw new SQLException("the look-up of " + name + " was interrupted", CONNECTION_UNABLE, interrupted);
        }
    }

    private static void closeQuietly(Socket socket) {
        try {
            if (socket != null) socket.close();
        } catch (IOException alreadyGone) {
            // Closing is all that was asked.
        }
    }

    private static void closeQuietly(Connection connection) {
        try {
            if (connection != null) connection.close();
        } catch (SQLException alreadyGone) {
            // Closing is all that was asked.
        }
    }

    private static String serverMessage(SQLException failure) {
        // The server's own words, without the driver's location and hint.
        String message = failure.getMessage();
        return message == null ? failure.toString() : message.lines().findFirst().orElse(message);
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
