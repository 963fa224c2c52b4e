package com.qorvex.firebase.firestore;

import java.io.IOException;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.net.Socket;
import java.util.Map;
import java.util.Properties;
import java.util.UUID;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicReference;
import javax.net.SocketFactory;

/**
 * The plain sockets under the community server's TLS connections, made for the driver, which is given this class's
 * name, so that a request that the server leaves unanswered can be cut off at its deadline. Closing the plain socket
 * ends a read that waits on it at once, where closing the TLS socket would first wait for that read.
 */
public final class ServerSockets extends SocketFactory {
    /** The setting of a connection that says under which token its socket is kept. */
    static final String TOKEN_SETTING = "ladderSocketToken";

    /** By token, while a connection is being made; a socket made after it was given up is not kept. */
    private static final Map<String, AtomicReference<Socket>> waiting = new ConcurrentHashMap<>();

    private final String token;

    /** As the driver makes it, from the connection's settings. */
    public ServerSockets(Properties settings) {
        token = settings.getProperty(TOKEN_SETTING, "");
    }

    /** A token for the settings of a connection about to be made, under which its socket is kept. */
    static String expect() {
        String token = UUID.randomUUID().toString();
        waiting.put(token, new AtomicReference<>());
        return token;
    }

    /** The socket kept under the token, or null; the token is then forgotten. */
    static Socket take(String token) {
        AtomicReference<Socket> kept = waiting.remove(token);
        return kept == null ? null : kept.get();
    }

    @Override
    public Socket createSocket() {
        Socket socket = new Socket();
        AtomicReference<Socket> kept = waiting.get(token);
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
}
