package com.qorvex.firebase.backend;

import java.util.UUID;

/** The accounts of the local backend, and which of them is signed in. The native SDK layer reads both. */
public final class LocalAccounts {
    private LocalAccounts() {}

    /**
     * Makes the account of that provider and subject the current user. The first sign-in creates it, and it keeps its
     * uid for good.
     */
    public static void signIn(String provider, String subject, String displayName) {
        String newUid = UUID.randomUUID().toString().replace("-", "");
        LocalBackend.transaction(() -> {
            LocalBackend.run("INSERT OR IGNORE INTO accounts (uid, provider, subject, display_name) VALUES (?, ?, ?, ?)",
                    newUid, provider, subject, displayName);
            LocalBackend.run(
                    "REPLACE INTO properties SELECT 'current_user', uid FROM accounts WHERE provider = ? AND subject = ?",
                    provider, subject);
        });
    }
}
