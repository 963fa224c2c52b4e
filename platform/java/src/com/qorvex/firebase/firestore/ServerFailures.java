package com.qorvex.firebase.firestore;

import java.sql.SQLException;
import java.util.Set;

/**
 * What a failure of the community server is told as: the one mapping of the server's codes to the store's exceptions,
 * for a request of the store and a sign-in's statement alike.
 */
final class ServerFailures {
    private static final String INSUFFICIENT_PRIVILEGE = "42501";
    /** What the server's rules raise for a write past a bound of what a document or an account holds. */
    private static final String PAST_BOUND = "LB001";
    /** What the server raises for a write id that it recorded for another write. */
    private static final String OTHER_WRITE = "LW001";
    /** What the server's write functions raise for a document that is not there. */
    private static final String NO_DOCUMENT = "P0002";
    /** What community.vote raises for a vote that it has counted already. */
    private static final String COUNTED = "LW002";
    /** The class of the codes that say the connection itself failed. */
    private static final String CONNECTION_EXCEPTION = "08";
    /** The server ends the connection as it stops or restarts, or refuses it while it starts: lost, as a dropped one. */
    private static final Set<String> SHUTTING_DOWN = Set.of("57P01", "57P02", "57P03");

    private ServerFailures() {}

    /**
     * The exception that tells the failure of a request on the link, which may be null where none was made: {@link
     * ServerDocumentStore.Refused} where the server's rules refused it, {@link DocumentStore.OtherWrite} for an id of
     * another write, {@link DocumentStore.MissingDocument} for a write of a document that is not there, {@link
     * DocumentStore.AlreadyCounted} for a vote counted before, {@link
     * ServerDocumentStore.Untrusted} for a server that the settings do not trust, {@link
     * ServerDocumentStore.Unreachable} where the connection failed or could not be made, and {@link
     * ServerDocumentStore.Failure} with the server's code otherwise.
     */
    static RuntimeException told(SQLException failure, ServerLink link) {
        String state = failure.getSQLState();
        if (INSUFFICIENT_PRIVILEGE.equals(state)) return new ServerDocumentStore.Refused(serverMessage(failure));
        if (PAST_BOUND.equals(state)) return new ServerDocumentStore.Refused(serverMessage(failure), true);
        if (OTHER_WRITE.equals(state)) return new DocumentStore.OtherWrite(serverMessage(failure), failure);
        if (NO_DOCUMENT.equals(state)) return new DocumentStore.MissingDocument(serverMessage(failure));
        if (COUNTED.equals(state)) return new DocumentStore.AlreadyCounted(serverMessage(failure));
        if (failure instanceof ServerLink.UntrustedServer) {
            return new ServerDocumentStore.Untrusted(
                    "not the community server that the settings trust: " + serverMessage(failure), failure);
        }
        if (isLost(failure, link)) {
            return new ServerDocumentStore.Unreachable("the community server: " + serverMessage(failure), failure);
        }
        return new ServerDocumentStore.Failure(state, "the community server: " + serverMessage(failure), failure);
    }

    /** Whether the failure says that the connection failed, or was never made. */
    static boolean isConnectionFailure(Throwable failure) {
        if (!(failure instanceof SQLException sql)) return false;
        String state = sql.getSQLState();
        return state == null || state.startsWith(CONNECTION_EXCEPTION) || SHUTTING_DOWN.contains(state);
    }

    /** A failure of no code is the connection's only where the link no longer answers. */
    private static boolean isLost(SQLException failure, ServerLink link) {
        if (isConnectionFailure(failure) && failure.getSQLState() != null) return true;
        return link != null && !link.isValid();
    }

    /** The server's own words, without the driver's location and hint. */
    static String serverMessage(SQLException failure) {
        String message = failure.getMessage();
        return message == null ? failure.toString() : message.lines().findFirst().orElse(message);
    }
}
