package com.qorvex.firebase.firestore;

import java.io.FilterInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.net.SocketAddress;
import java.net.SocketTimeoutException;
import java.util.Map;
import java.util.Properties;
import java.util.UUID;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicReference;
import javax.net.SocketFactory;

/**
 * The plain sockets under the community server's TLS connections, made for the driver, which is given this class's
 * name, so that a request that the server leaves unanswered can be cut off at its deadline. Closing the plain socket
 * ends a read that waits on it at once, where closing the TLS socket would first wait for that read.
 *
 * <p>While its connection is being made, a socket gives the server {@link #PATIENCE_SETTING} in all to answer: the TCP
 * connection and every read wait at most for what is left of it, and only that waiting counts. What this computer does
 * between the server's answers (loading the driver's code, its side of the TLS handshake and of the password's proof)
 * costs the server none of it, so a computer too busy to do that work quickly makes the connection slow, not failed.
 */
public final class ServerSockets extends SocketFactory {
    /** The setting of a connection that says under which token its socket is kept. */
    static final String TOKEN_SETTING = "ladderSocketToken";
    /** The setting of a connection that says how many milliseconds the server has in all to answer its making. */
    static final String PATIENCE_SETTING = "ladderPatienceMilliseconds";

    /** By token, while a connection is being made; a socket made after it was given up is not kept. */
    private static final Map<String, AtomicReference<PatientSocket>> waiting = new ConcurrentHashMap<>();

    private final String token;
    private final long patienceNanoseconds;

    /** As the driver makes it, from the connection's settings. */
    public ServerSockets(Properties settings) {
        token = settings.getProperty(TOKEN_SETTING, "");
        patienceNanoseconds =
                TimeUnit.MILLISECONDS.toNanos(Long.parseLong(settings.getProperty(PATIENCE_SETTING, "0")));
    }

    /** A token for the settings of a connection about to be made, under which its socket is kept. */
    static String expect() {
        String token = UUID.randomUUID().toString();
        waiting.put(token, new AtomicReference<>());
        return token;
    }

    /** The socket kept under the token, or null; the token is then forgotten. */
    static PatientSocket take(String token) {
        AtomicReference<PatientSocket> kept = waiting.remove(token);
        return kept == null ? null : kept.get();
    }

    @Override
    public Socket createSocket() {
        PatientSocket socket = new PatientSocket(patienceNanoseconds);
        AtomicReference<PatientSocket> kept = waiting.get(token);
        if (kept != null) kept.set(socket);
        return socket;
    }

    @Override
    public Socket createSocket(String host, int port) throws IOException {
        return connected(new InetSocketAddress(host, port));
    }

    @Override
    public Socket createSocket(InetAddress host, int port) throws IOException {
        return connected(new InetSocketAddress(host, port));
    }

    @Override
    public Socket createSocket(String host, int port, InetAddress localHost, int localPort) throws IOException {
        return connected(new InetSocketAddress(host, port), new InetSocketAddress(localHost, localPort));
    }

    @Override
    public Socket createSocket(InetAddress host, int port, InetAddress localHost, int localPort) throws IOException {
        return connected(new InetSocketAddress(host, port), new InetSocketAddress(localHost, localPort));
    }

    private Socket connected(InetSocketAddress remote, InetSocketAddress... local) throws IOException {
        Socket socket = createSocket();
        try {
            if (local.length > 0) socket.bind(local[0]);
            socket.connect(remote);
            return socket;
        } catch (IOException failure) {
            socket.close();
            throw failure;
        }
    }

    /**
     * A socket that counts the time it waits for the server until {@link #made} says that its connection is made;
     * once the server has had all of it, the next wait fails. After that, it waits as
     * a plain socket does, and the deadlines of the requests are the store's.
     */
    static final class PatientSocket extends Socket {
        /** What is left of the server's time; counting stops once it is made. */
        private long leftNanoseconds;
        private volatile boolean isCounting = true;
        private InputStream counted;

        PatientSocket(long patienceNanoseconds) {
            leftNanoseconds = patienceNanoseconds;
        }

        /** The connection is made: from now on, no wait is counted. */
        void made() {
            isCounting = false;
        }

        @Override
        public void connect(SocketAddress endpoint, int timeout) throws IOException {
            if (!isCounting) {
                super.connect(endpoint, timeout);
                return;
            }
            int allowed = allowedMilliseconds(timeout);
            long start = System.nanoTime();
            try {
                super.connect(endpoint, allowed);
            } finally {
                count(start);
            }
        }

        @Override
        public synchronized InputStream getInputStream() throws IOException {
            if (counted == null) counted = new CountedInput(super.getInputStream());
            return counted;
        }

        /** The wait that a read or connection may take: what is left, within the timeout of its own if it has one. */
        private synchronized int allowedMilliseconds(int ownTimeout) throws IOException {
            if (leftNanoseconds <= 0) throw late();
            long left = Math.max(1, TimeUnit.NANOSECONDS.toMillis(leftNanoseconds));
            return (int) Math.min(ownTimeout > 0 ? ownTimeout : Integer.MAX_VALUE, left);
        }

        /**
         * The server has had its time. Not a {@link SocketTimeoutException}: the driver reads on after one of those
         * where it set no timeout itself, as it does once the TLS handshake is over, and would then ask again at once,
         * for ever.
         */
        private static IOException late() {
            return new IOException("the community server did not answer in time while connecting");
        }

        private synchronized void count(long start) {
            leftNanoseconds -= System.nanoTime() - start;
        }

        /** Each read waits at most for what is left of the server's time, and what it waited is taken from it. */
        private final class CountedInput extends FilterInputStream {
            CountedInput(InputStream plain) {
                super(plain);
            }

            @Override
            public int read() throws IOException {
                if (!isCounting) return in.read();
                byte[] one = new byte[1];
                int count = read(one, 0, 1);
                return count < 0 ? -1 : one[0] & 0xff;
            }

            @Override
            public int read(byte[] bytes, int offset, int length) throws IOException {
                if (!isCounting || length == 0) return in.read(bytes, offset, length);
                // Bytes already here cost the server nothing.
                if (in.available() > 0) return in.read(bytes, offset, length);
                int ownTimeout = getSoTimeout();
                int allowed = allowedMilliseconds(ownTimeout);
                setSoTimeout(allowed);
                long start = System.nanoTime();
                try {
                    return in.read(bytes, offset, length);
                } catch (SocketTimeoutException late) {
                    if (allowed == ownTimeout) throw late;
                    throw late();
                } finally {
                    count(start);
                    if (!isClosed()) setSoTimeout(ownTimeout);
                }
            }
        }
    }
}
