package com.qorvex.firebase.firestore;

import java.util.HexFormat;
import java.util.concurrent.ThreadLocalRandom;

/**
 * The ids of new documents. They grow with time, so that documents come in the order they were added unless a query
 * says otherwise; the random tail keeps apart the ids that two machines make in the same microsecond.
 */
final class DocumentIds {
    private static long lastTime;

    private DocumentIds() {}

    static synchronized String next() {
        lastTime = Math.max(lastTime + 1, System.currentTimeMillis() * 1000);
        HexFormat hex = HexFormat.of();
        return hex.toHexDigits(lastTime, 14) + hex.toHexDigits(ThreadLocalRandom.current().nextInt(), 6);
    }
}
