package com.qorvex.firebase.firestore;

import java.net.URI;
import java.net.URISyntaxException;

/** Where the community server is, as the settings' postgresql:// URI names it. */
record ServerUri(String host, int port, String database) {
    /**
     * The host, port and database of a postgresql:// URI. Its parameters are left out, since the driver would let them
     * override the checks that the connection makes.
     */
    static ServerUri parse(String uri) {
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
        return new ServerUri(parsed.getHost(), parsed.getPort(), database);
    }

    /** The driver's address of the same server, which carries no parameter. */
    String jdbcUrl() {
        return "jdbc:postgresql://" + host + (port < 0 ? "" : ":" + port) + "/" + database;
    }
}
