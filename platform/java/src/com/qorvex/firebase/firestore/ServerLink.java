package com.qorvex.firebase.firestore;

import java.io.IOException;
import java.net.InetAddress;
import java.net.Socket;
import java.security.cert.CertificateException;
import java.sql.Connection;
import java.sql.DriverManager;
import java.sql.SQLException;
import java.util.Properties;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Executors;
import java.util.concurrent.FutureTask;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.TimeoutException;

/**
 * One connection to the community server, over TLS that checks the server's certificate against the settings'
 * authority and its name against the URI's host, with the plain socket under it, whose closing cuts the connection off
 * at a request's deadline.
 */
final class ServerLink {
    /**
     * A connection is given up once the server has left it waiting that long in all, from the name's look-up to the
     * last answer before it is made, this computer's own work on it not counted; a request that the server has not
     * answered, after the second, which is also as long as the server lets a statement run.
     */
    static final int CONNECT_SECONDS = 5;
    static final int STATEMENT_SECONDS = 10;
    /** The code of a connection that could not be made. */
    private static final String CONNECTION_UNABLE = "08001";

    /** What a request does on the connection. */
    interface Work<T> {
        T run(Connection connection) throws SQLException;
    }

    /**
     * What a connection throws that was refused for the server's certificate or its name, or for asking for the password
     * other than by SCRAM, with the driver's words and code, so that whoever reads only those reads it as before.
     */
    static final class UntrustedServer extends SQLException {
        UntrustedServer(SQLException refusal) {
            super(refusal.getMessage(), refusal.getSQLState(), refusal);
        }
    }

    /** Cuts off the requests that pass their deadline. */
    private static final ScheduledExecutorService deadlines = Executors.newSingleThreadScheduledExecutor(work -> {
        Thread thread = new Thread(work, "community-deadlines");
        thread.setDaemon(true);
        return thread;
    });

    private final Connection connection;
    private final Socket socket;
    /** Whether a request's deadline cut the connection off. */
    private volatile boolean isCut;

    private ServerLink(Connection connection, Socket socket) {
        this.connection = connection;
        this.socket = socket;
    }

    Connection connection() {
        return connection;
    }

    static ServerLink open(ServerDocumentStore.Account account) throws SQLException {
        return open(account, CONNECT_SECONDS, false);
    }

    /**
     * A new connection, which the server has the seconds given in all to answer while it is made. A connection for
     * listening bounds each read by the socket's own timeout, since the listening thread alone waits for it.
     */
    static ServerLink open(ServerDocumentStore.Account account, int connectSeconds, boolean isListening)
            throws SQLException {
        String token = ServerSockets.expect();
        Connection connection = null;
        ServerSockets.PatientSocket socket;
        try {
            connection = connect(account, token, connectSeconds, isListening);
        } catch (SQLException failure) {
            boolean isUntrusted = ServerNames.wasRefused(token) | ServerPasswords.wasRefused(token);
            if (isUntrusted || isCertificateRefused(failure)) throw new UntrustedServer(failure);
            throw failure;
        } finally {
            // Forgotten whichever way the connection ended, a failure of any kind included.
            socket = ServerSockets.take(token);
            ServerNames.wasRefused(token);
            ServerPasswords.wasRefused(token);
        }
        if (socket == null) {
            closeQuietly(connection);
            throw new IllegalStateException("the driver made its socket elsewhere, so no deadline could cut it off");
        }
        socket.made();
        return new ServerLink(connection, socket);
    }

    /**
     * Runs the work, and cuts the connection off once it has taken {@link #STATEMENT_SECONDS}: the driver's own
     * timeouts would wait as long again, for a cancel that needs a connection of its own or for the goodbye of TLS,
     * neither of which a server that hangs answers. A connection cut off is closed, even where its answer came in time.
     */
    <T> T run(Work<T> work) throws SQLException {
        return run(TimeUnit.SECONDS.toNanos(STATEMENT_SECONDS), work);
    }

    <T> T run(long nanoseconds, Work<T> work) throws SQLException {
        ScheduledFuture<?> deadline = deadlines.schedule(() -> {
            isCut = true;
            closeQuietly(socket);
        }, nanoseconds, TimeUnit.NANOSECONDS);
        try {
            return work.run(connection);
        } finally {
            if (!deadline.cancel(false)) close();
        }
    }

    /** Whether a request's deadline cut the connection off, as opposed to the server or the network ending it. */
    boolean wasCut() {
        return isCut;
    }

    boolean isClosed() throws SQLException {
        return connection.isClosed();
    }

    /** Whether the connection still answers, asked within the seconds of a connection. */
    boolean isValid() {
        try {
            return connection.isValid(CONNECT_SECONDS);
        } catch (SQLException unknown) {
            return false;
        }
    }

    void close() {
        closeQuietly(connection);
    }

    /** Whether the TLS handshake failed at the certificate: one that the authority did not sign, or one expired. */
    private static boolean isCertificateRefused(SQLException failure) {
        for (Throwable cause = failure; cause != null; cause = cause.getCause()) {
            if (cause instanceof CertificateException) return true;
        }
        return false;
    }

    /**
     * The plain socket is kept under the token for {@link #open}. The server's time to answer is counted by the socket,
     * from what the name's look-up left of it: a deadline of the driver's own (its loginTimeout) would count this
     * computer's work too, which takes a JVM's first TLS connection half a second of processor time, and many seconds
     * on a computer whose processors are busy.
     */
    private static Connection connect(ServerDocumentStore.Account account, String token, int connectSeconds,
            boolean isListening) throws SQLException {
        ServerUri uri = ServerUri.parse(account.uri());
        // An empty one would have the driver trust the certificates of a file of the user's.
        if (account.authority().isBlank()) throw new IllegalStateException("the settings name no authority");
        long patience = TimeUnit.SECONDS.toNanos(connectSeconds);
        long lookedUp = System.nanoTime();
        lookUp(uri.host(), patience);
        patience -= System.nanoTime() - lookedUp;
        Properties properties = new Properties();
        properties.setProperty("user", account.user());
        properties.setProperty("password", account.password());
        // The password goes to a SCRAM exchange alone, never in clear or as md5.
        properties.setProperty("authenticationPluginClassName", ServerPasswords.class.getName());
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
        return DriverManager.getConnection(uri.jdbcUrl(), properties);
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

    static void closeQuietly(Connection connection) {
        try {
            if (connection != null) connection.close();
        } catch (SQLException alreadyGone) {
            // Closing is all that was asked.
        }
    }
}
