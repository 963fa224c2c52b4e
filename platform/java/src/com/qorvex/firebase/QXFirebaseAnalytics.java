package com.qorvex.firebase;

import com.qorvex.host.Host;

/** The native side stores the events itself, so there is nothing to set up here. */
public final class QXFirebaseAnalytics {
    private QXFirebaseAnalytics() {}

    public static void prepareAnalytics() {
        Host.record("prepareAnalytics");
    }
}
