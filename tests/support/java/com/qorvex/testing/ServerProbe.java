package com.qorvex.testing;

import com.qorvex.firebase.firestore.CommunityAccounts;
import com.qorvex.firebase.firestore.ServerDocumentStore;

/** What the community server's store throws where a sign-in checks an account, named as a test can compare it. */
public final class ServerProbe {
    private ServerProbe() {}

    /** The simple name of the class of what the check of the account throws, or "nothing". */
    public static String failureOfCheck(String uri, String authority, String user, String password) {
        try {
            CommunityAccounts.check(new ServerDocumentStore.Account(uri, authority, user, password));
            return "nothing";
        } catch (RuntimeException failure) {
            return failure.getClass().getSimpleName();
        }
    }
}
