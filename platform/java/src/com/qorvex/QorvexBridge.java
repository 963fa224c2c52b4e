package com.qorvex;

import java.net.URLEncoder;
import java.nio.charset.Charset;

/** The framework's general services: what the native side asks for without having a peer. */
public final class QorvexBridge {
    private QorvexBridge() {}

    /** Escapes a query value: everything but letters, digits and "-._~". */
    public static String stringByAddingPercentEscapesUsingEncoding(String text, String encoding) {
        // URLEncoder writes forms, which differ from URLs in these three.
        return URLEncoder.encode(text, Charset.forName(encoding))
                .replace("+", "%20")
                .replace("*", "%2A")
                .replace("%7E", "~");
    }
}
