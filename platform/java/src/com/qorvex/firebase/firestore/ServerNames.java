package com.qorvex.firebase.firestore;

import java.util.Properties;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import javax.net.ssl.HostnameVerifier;
import javax.net.ssl.SSLSession;
import org.postgresql.ssl.PGjdbcHostnameVerifier;

/**
 * The check of the name in the community server's certificate against the host of the settings, made for the driver,
 * which is given this class's name: the driver's own check, which also notes a name that it refused under the
 * connection's token, since the driver tells that refusal apart from a lost connection by its words alone.
 */
public final class ServerNames implements HostnameVerifier {
    /** The tokens of the connections being made whose server's name was refused. */
    private static final Set<String> refused = ConcurrentHashMap.newKeySet();

    private final String token;

    /** As the driver makes it, from the connection's settings. */
    public ServerNames(Properties settings) {
        token = settings.getProperty(ServerSockets.TOKEN_SETTING, "");
    }

    @Override
    public boolean verify(String host, SSLSession session) {
        boolean isTrusted = PGjdbcHostnameVerifier.INSTANCE.verify(host, session);
        if (!isTrusted && !token.isEmpty()) refused.add(token);
        return isTrusted;
    }

    /** Whether the connection of the token was refused for its server's name; the token is then forgotten. */
    static boolean wasRefused(String token) {
        return refused.remove(token);
    }
}
