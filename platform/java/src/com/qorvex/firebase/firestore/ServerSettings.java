package com.qorvex.firebase.firestore;

import com.qorvex.host.Host;
import java.util.List;

/**
 * The settings that name the community server, which are complete or refused: a URI of {@link ServerUri}'s form and
 * an authority, or nothing of the server at all, which leaves the game on its data folder alone. Settings that name a
 * server in part are never taken for none, since the game would then keep a player's sets where nobody else sees them.
 */
public final class ServerSettings {
    static final String URI = "community.server.uri";
    static final String AUTHORITY = "community.server.authority";
    private static final List<String> NAMING_A_SERVER =
            List.of(URI, AUTHORITY, "community.server.sign_up.user", "community.server.sign_up.password");

    /** Why the settings are refused, for the notice that says so. */
    public enum Kind {
        /** They name a server, but not its URI or not its authority. */
        INCOMPLETE,
        /** The URI is not of the form. */
        MALFORMED,
        /** The URI is of the form, with parameters that could ask for less than a verified TLS connection. */
        WEAKER,
    }

    /** Why the settings are refused: its kind and one line that says what to change. */
    public record Refusal(Kind kind, String line) {}

    private ServerSettings() {}

    /** Whether the settings name a community server at all, completely or not. */
    public static boolean isNamed() {
        return NAMING_A_SERVER.stream().anyMatch(name -> !Host.setting(name).isBlank());
    }

    /** Null where the settings name no server, or name one completely. */
    public static Refusal refusal() {
        if (!isNamed()) return null;
        String uri = Host.setting(URI);
        String authority = Host.setting(AUTHORITY);
        if (uri.isBlank() || authority.isBlank()) {
            String missing = uri.isBlank() && authority.isBlank() ? URI + " and " + AUTHORITY
                    : uri.isBlank() ? URI : AUTHORITY;
            return new Refusal(Kind.INCOMPLETE, "the settings name a community server but give no " + missing
                    + ": give both " + URI + " and " + AUTHORITY + ", or neither");
        }
        try {
            ServerUri.parse(uri);
        } catch (ServerUri.Refused refused) {
            return new Refusal(refused.isWeaker() ? Kind.WEAKER : Kind.MALFORMED, URI + " " + refused.reason());
        }
        return null;
    }

    /** Throws {@link IllegalStateException} with the line where the settings name a server in part or wrongly. */
    static void requireComplete() {
        Refusal refusal = refusal();
        if (refusal != null) throw new IllegalStateException("the settings are refused: " + refusal.line());
    }

    /** For the host at start: none where the settings are taken, else the kind's name and the line. */
    public static String[] refusalForHost() {
        Refusal refusal = refusal();
        return refusal == null ? new String[0] : new String[] {refusal.kind().name(), refusal.line()};
    }
}
