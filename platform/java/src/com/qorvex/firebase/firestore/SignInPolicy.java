package com.qorvex.firebase.firestore;

import java.util.Locale;
import java.util.Set;
import java.util.regex.Pattern;

/**
 * What the game takes for an account's name and password before it asks the server, and how it reads the server's
 * answers to a sign-in and a sign-up. The names are the server's rule for an account, which the schema's
 * {@code community.is_account_name} keeps, and a test holds the two equal.
 */
final class SignInPolicy {
    static final String NOT_TAKEN = "the community server took neither that name nor that password";
    static final String NO_LONGER_TAKEN = "the community server no longer takes this device's account";

    /** Letters, digits and a few marks, as the server gives accounts. */
    private static final Pattern ACCOUNT_NAME = Pattern.compile("[A-Za-z0-9][A-Za-z0-9_.-]{0,62}");
    /** The server's own roles begin with "ladder_", and PostgreSQL keeps "pg_" for its own. */
    private static final Set<String> RESERVED_PREFIXES = Set.of("ladder_", "pg_");
    /** Words that name no role, or the cluster's first one, in any case. */
    private static final Set<String> RESERVED_NAMES =
            Set.of("public", "none", "user", "current_user", "session_user", "current_role", "postgres");
    /**
     * What the server answers an account that it does not let in: a wrong password, or, for a name that it does not
     * know, no line of its pg_hba.conf, whose lines name the players' group alone.
     */
    private static final Set<String> NOT_LET_IN = Set.of("28P01", "28000");
    private static final String DUPLICATE_OBJECT = "42710";
    private static final String INVALID_NAME = "42602";

    private SignInPolicy() {}

    /** Whether the server would make an account of that name. */
    static boolean isAccountName(String name) {
        return ACCOUNT_NAME.matcher(name).matches()
                && RESERVED_PREFIXES.stream().noneMatch(name::startsWith)
                && !RESERVED_NAMES.contains(name.toLowerCase(Locale.ROOT));
    }

    /** Whether a sign-in with them is worth sending: a password is never empty. */
    static boolean isWorthTrying(String name, String password) {
        return isAccountName(name) && !password.isEmpty();
    }

    /** Whether the server refused the account that tried to connect, rather than failing. */
    static boolean isNotLetIn(ServerDocumentStore.Failure failure) {
        return NOT_LET_IN.contains(failure.state());
    }

    /** Whether a sign-up failed on the name given: one that is taken, or that the server makes no account of. */
    static boolean isRefusedName(ServerDocumentStore.Failure failure) {
        return DUPLICATE_OBJECT.equals(failure.state()) || INVALID_NAME.equals(failure.state());
    }
}
