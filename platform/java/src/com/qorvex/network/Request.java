package com.qorvex.network;

import java.net.URI;
import java.net.URISyntaxException;
import org.apache.http.client.methods.HttpEntityEnclosingRequestBase;

/** A request of any method. Even a GET may carry a body, because the native side sends unknown methods that way. */
final class Request extends HttpEntityEnclosingRequestBase {
    /** Indexed by the native side's type code. */
    private static final String[] METHODS = {"GET", "POST", "DELETE", "PUT"};

    private final String method;

    /** A malformed address leaves the request without one, so that it fails when it is sent. */
    Request(String address, int type) {
        method = METHODS[type > 0 && type < METHODS.length ? type : 0];
        try {
            setURI(new URI(new URI(address).toASCIIString()));
        } catch (URISyntaxException malformed) {
            setURI(null);
        }
    }

    @Override
    public String getMethod() {
        return method;
    }
}
