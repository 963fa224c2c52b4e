package com.qorvex.firebase.firestore;

import java.util.Properties;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;
import org.postgresql.plugin.AuthenticationPlugin;
import org.postgresql.plugin.AuthenticationRequestType;
import org.postgresql.util.PSQLException;
import org.postgresql.util.PSQLState;

/**
 * Gives the driver, which is given this class's name, the account's password for a SCRAM exchange alone, whose proof
 * tells the server nothing of the password. A server that asks for it in clear or as md5, as a server that took the
 * authority's certificate would, to learn it, is sent nothing, and its refusal is noted under the connection's token,
 * so that it is told as a server that the settings do not trust.
 */
public final class ServerPasswords implements AuthenticationPlugin {
    /** The tokens of the connections being made whose server asked for the password other than by SCRAM. */
    private static final Set<String> refused = ConcurrentHashMap.newKeySet();

    private final String token;
    private final String password;

    /** As the driver makes it, from the connection's settings. */
    public ServerPasswords(Properties settings) {
        token = settings.getProperty(ServerSockets.TOKEN_SETTING, "");
        password = settings.getProperty("password", "");
    }

    @Override
    public char[] getPassword(AuthenticationRequestType type) throws PSQLException {
        // A copy, which the driver wipes once it has used it.
        if (type == AuthenticationRequestType.SASL) return password.toCharArray();
        if (!token.isEmpty()) refused.add(token);
        String asked = switch (type) {
            case CLEARTEXT_PASSWORD -> "in clear";
            case MD5_PASSWORD -> "as md5";
            default -> "by " + type;
        };
        throw new PSQLException("the server asked for the password " + asked + ", which is given to SCRAM alone",
                PSQLState.CONNECTION_REJECTED);
    }

    /** Whether the server of the token's connection asked for the password other than by SCRAM; then forgotten. */
    static boolean wasRefused(String token) {
        return refused.remove(token);
    }
}
