package com.qorvex.firebase.firestore;

import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Where the community server is, as the settings' URI names it: {@code postgresql://HOST[:PORT]/DATABASE}, and at most
 * the one parameter {@code sslmode=verify-full}, which asks for no less than the connection gives. Nothing else is
 * taken, so that no part of the URI can carry a parameter of the driver's: no percent-encoding, no user, no fragment,
 * a database that is a plain name, and no other parameter, least of all one that asks for less than verified TLS.
 */
record ServerUri(String host, int port, String database) {
    /** What a URI that is not taken throws, with the reason. */
    static final class Refused extends IllegalArgumentException {
        private final String reason;
        private final boolean isWeaker;

        Refused(String reason, boolean isWeaker) {
            super("the URI " + reason);
            this.reason = reason;
            this.isWeaker = isWeaker;
        }

        /** What is wrong with the URI, as said of it: "is not of the form ...". */
        String reason() {
            return reason;
        }

        /** Whether the URI is of the form but asks for less than a verified TLS connection. */
        boolean isWeaker() {
            return isWeaker;
        }
    }

    static final String FORM = "postgresql://HOST:PORT/DATABASE";
    /** The one parameter taken, which the connection gives anyway. */
    static final String VERIFIED = "sslmode=verify-full";
    private static final Pattern PARTS = Pattern.compile("postgresql://([^/?]*)/([^?]*)(?:\\?(.*))?");
    private static final Pattern ADDRESS = Pattern.compile("(\\[[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*\\]|[A-Za-z0-9.-]+)"
            + "(?::([0-9]{1,5}))?");
    private static final Pattern HOST_NAME =
            Pattern.compile("[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*");
    /** A name that the server takes unquoted, at most as long as its identifiers. */
    private static final Pattern DATABASE = Pattern.compile("[A-Za-z_][A-Za-z0-9_]{0,62}");
    private static final int MOST_PORT = 65535;
    private static final Pattern NAME = Pattern.compile("[A-Za-z_][A-Za-z0-9_]{0,62}");
    private static final Pattern SSLMODE =
            Pattern.compile("sslmode=(disable|allow|prefer|require|verify-ca|verify-full)");

    /** Throws {@link Refused} for any URI but one of the form, with the reason. */
    static ServerUri parse(String uri) {
        if (uri.indexOf('%') >= 0) throw malformed("it holds a percent-encoded character");
        if (uri.indexOf('#') >= 0) throw malformed("it has a fragment");
        if (!uri.chars().allMatch(c -> c > ' ' && c < 0x7f)) throw malformed("it holds a blank or a character past ASCII");
        Matcher parts = PARTS.matcher(uri);
        if (!parts.matches()) throw malformed("it is not " + FORM);
        String authority = parts.group(1);
        if (authority.indexOf('@') >= 0) throw malformed("it names a user");
        Matcher address = ADDRESS.matcher(authority);
        if (!address.matches()) throw malformed("its host and port are not HOST:PORT");
        String host = address.group(1);
        if (!host.startsWith("[") && !HOST_NAME.matcher(host).matches()) throw malformed("its host is not a host name");
        int port = address.group(2) == null ? -1 : Integer.parseInt(address.group(2));
        if (port == 0 || port > MOST_PORT) throw malformed("its port is not one of 1 to " + MOST_PORT);
        String database = parts.group(2);
        if (!DATABASE.matcher(database).matches()) throw malformed("its database is not a plain name");
        String parameters = parts.group(3);
        if (parameters != null && !parameters.equals(VERIFIED)) {
            // By name alone, since a parameter's value may be a password, and only a name that reads as one: a word
            // without an equals sign may be the value itself. Of sslmode, a mode's word is told too.
            List<String> names = Arrays.stream(parameters.split("&", -1)).map(ServerUri::toldAs).toList();
            throw new Refused("has parameters (" + String.join(", ", names) + ") where it may have only " + VERIFIED
                    + ", and they could ask for less than a verified TLS connection", true);
        }
        return new ServerUri(host, port, database);
    }

    /** A parameter as a refusal tells it: its name where it has one, and sslmode's value where that is a mode. */
    private static String toldAs(String parameter) {
        if (SSLMODE.matcher(parameter).matches()) return parameter;
        int equals = parameter.indexOf('=');
        return equals > 0 && NAME.matcher(parameter.substring(0, equals)).matches() ? parameter.substring(0, equals)
                                                                                    : "a parameter without a name";
    }

    private static Refused malformed(String reason) {
        return new Refused("is not of the form " + FORM + ": " + reason, false);
    }

    /** The driver's address of the same server, which carries no parameter. */
    String jdbcUrl() {
        return "jdbc:postgresql://" + host + (port < 0 ? "" : ":" + port) + "/" + database;
    }
}
