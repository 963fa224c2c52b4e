package com.qorvex.testing;

import com.sun.net.httpserver.HttpsConfigurator;
import com.sun.net.httpserver.HttpsServer;
import java.io.File;
import java.net.InetAddress;
import java.net.InetSocketAddress;
import java.security.KeyStore;
import javax.net.ssl.KeyManagerFactory;
import javax.net.ssl.SSLContext;
import javax.net.ssl.TrustManagerFactory;

/** An https server on loopback that answers 204, with a fresh self-signed certificate for "localhost". */
public final class TlsServer {
    private static final String PASSWORD = "throwaway";

    private static KeyStore keys;

    private TlsServer() {}

    /** Keeps its key in the folder, and gives its port. */
    public static int start(String folder) throws Exception {
        File store = new File(folder, "server.p12");
        // Its JVM would leave a folder of performance data in /tmp, whatever TMPDIR says.
        new ProcessBuilder(System.getProperty("java.home") + "/bin/keytool", "-J-XX:-UsePerfData", "-genkeypair",
                        "-keyalg", "EC", "-dname", "CN=localhost", "-ext", "san=dns:localhost",
                        "-keystore", store.getPath(), "-storepass", PASSWORD)
                .start()
                .waitFor();
        keys = KeyStore.getInstance(store, PASSWORD.toCharArray());

        KeyManagerFactory identity = KeyManagerFactory.getInstance(KeyManagerFactory.getDefaultAlgorithm());
        identity.init(keys, PASSWORD.toCharArray());
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(identity.getKeyManagers(), null, null);

        HttpsServer server = HttpsServer.create(new InetSocketAddress(InetAddress.getLoopbackAddress(), 0), 0);
        server.setHttpsConfigurator(new HttpsConfigurator(context));
        server.createContext("/", exchange -> {
            exchange.sendResponseHeaders(204, -1);
            exchange.close();
        });
        server.start();
        return server.getAddress().getPort();
    }

    /** Makes the server's certificate the only one that this JVM trusts. */
    public static void trustCertificate() throws Exception {
        TrustManagerFactory trust = TrustManagerFactory.getInstance(TrustManagerFactory.getDefaultAlgorithm());
        trust.init(keys);
        SSLContext context = SSLContext.getInstance("TLS");
        context.init(null, trust.getTrustManagers(), null);
        SSLContext.setDefault(context);
    }
}
