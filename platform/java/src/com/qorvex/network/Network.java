package com.qorvex.network;

import java.io.IOException;
import java.io.InputStream;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.util.Collections;
import java.util.List;
import org.apache.http.Header;
import org.apache.http.HttpEntity;
import org.apache.http.HttpHeaders;
import org.apache.http.HttpRequest;
import org.apache.http.HttpResponse;
import org.apache.http.NameValuePair;
import org.apache.http.client.entity.UrlEncodedFormEntity;
import org.apache.http.client.methods.HttpEntityEnclosingRequestBase;
import org.apache.http.client.methods.HttpUriRequest;
import org.apache.http.conn.scheme.Scheme;
import org.apache.http.conn.ssl.SSLSocketFactory;
import org.apache.http.entity.BufferedHttpEntity;
import org.apache.http.entity.ContentType;
import org.apache.http.entity.mime.FormBodyPart;
import org.apache.http.entity.mime.FormBodyPartBuilder;
import org.apache.http.entity.mime.HttpMultipartMode;
import org.apache.http.entity.mime.MultipartEntityBuilder;
import org.apache.http.entity.mime.content.ByteArrayBody;
import org.apache.http.entity.mime.content.StringBody;
import org.apache.http.impl.client.DefaultHttpClient;
import org.apache.http.impl.client.DefaultHttpRequestRetryHandler;
import org.apache.http.impl.client.RequestWrapper;
import org.apache.http.message.BasicNameValuePair;
import org.apache.http.params.HttpConnectionParams;
import org.apache.http.util.EntityUtils;

/** Carries out the framework's HTTP transfers. The native side builds each request through these methods. */
@SuppressWarnings("deprecation") // DefaultHttpClient stands in the signatures that the native side looks up.
public final class Network {
    private static final int NOT_CONNECTED = 0;
    private static final int CONNECTED = 1;
    private static final int HTTPS_PORT = 443;

    /** What readEntity gives in place of a count. */
    private static final int END_OF_BODY = -1;
    private static final int READ_FAILED = -3;

    private static final ContentType TEXT = ContentType.TEXT_PLAIN.withCharset(StandardCharsets.UTF_8);

    private Network() {}

    /** 1 while an interface other than loopback is up, else 0. */
    public static int getNetworkType() {
        try {
            for (NetworkInterface candidate : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                if (candidate.isUp() && !candidate.isLoopback()) return CONNECTED;
            }
            return NOT_CONNECTED;
        } catch (SocketException noInterface) {
            return NOT_CONNECTED;
        }
    }

    /** A client for one transfer. The timeout bounds the connecting and each wait for data; 0 waits for ever. */
    public static DefaultHttpClient createHttpClient(int timeoutMillis) {
        DefaultHttpClient client = new DefaultHttpClient();
        HttpConnectionParams.setConnectionTimeout(client.getParams(), Math.max(timeoutMillis, 0));
        HttpConnectionParams.setSoTimeout(client.getParams(), Math.max(timeoutMillis, 0));
        client.setHttpRequestRetryHandler(new DefaultHttpRequestRetryHandler(0, false));
        client.addRequestInterceptor((request, context) -> dropNeedlessLength(request));
        client.addRequestInterceptor((request, context) -> restoreTarget(request));

        SSLSocketFactory sockets = new SSLSocketFactory(
                (javax.net.ssl.SSLSocketFactory) javax.net.ssl.SSLSocketFactory.getDefault(),
                SSLSocketFactory.STRICT_HOSTNAME_VERIFIER);
        client.getConnectionManager().getSchemeRegistry().register(new Scheme("https", HTTPS_PORT, sockets));
        return client;
    }

    /** The type is 1 for POST, 2 for DELETE, 3 for PUT and 0 for GET. */
    public static HttpUriRequest createHttpRequest(String address, int type) {
        return new Request(address, type);
    }

    /** The response with its whole body, or null when the transfer failed at any point. */
    public static HttpResponse syncExec(DefaultHttpClient client, HttpUriRequest request) {
        HttpResponse response = execute(client, request);
        if (response == null || response.getEntity() == null) return response;
        try {
            response.setEntity(new BufferedHttpEntity(response.getEntity()));
            return response;
        } catch (IOException cutShort) {
            return null;
        }
    }

    public static void asyncExec(
            DefaultHttpClient client, HttpUriRequest request, long requestHandle, long delegateHandle) {
        new HttpClientThread(client, request, requestHandle, delegateHandle).start();
    }

    /** Any thread may call it. */
    public static void shutdown(DefaultHttpClient client) {
        client.getConnectionManager().shutdown();
    }

    public static int getStatusCode(HttpResponse response) {
        return response.getStatusLine().getStatusCode();
    }

    /** Null when the response has no such header. */
    public static String getHeader(HttpResponse response, String name) {
        Header header = response.getFirstHeader(name);
        return header == null ? null : header.getValue();
    }

    /** Null when the response has no body. */
    public static byte[] getBodyAsBytes(HttpResponse response) throws IOException {
        HttpEntity entity = response.getEntity();
        return entity == null ? null : EntityUtils.toByteArray(entity);
    }

    /** Null when the response has no body. */
    public static InputStream getEntityContentStream(HttpResponse response) throws IOException {
        HttpEntity entity = response.getEntity();
        return entity == null ? null : entity.getContent();
    }

    /** The number of bytes read, END_OF_BODY or READ_FAILED. */
    public static int readEntity(InputStream stream, byte[] buffer) {
        try {
            int count = stream.read(buffer);
            return count < 0 ? END_OF_BODY : count;
        } catch (IOException cutShort) {
            return READ_FAILED;
        }
    }

    public static void addStringPart(List<FormBodyPart> parts, String name, String text) {
        parts.add(FormBodyPartBuilder.create(name, new StringBody(text, TEXT)).build());
    }

    /** The part's name is also its file name. */
    public static void addFilePart(List<FormBodyPart> parts, String name, byte[] bytes) {
        parts.add(FormBodyPartBuilder.create(name, new ByteArrayBody(bytes, name)).build());
    }

    public static void setMultipartEntity(HttpEntityEnclosingRequestBase request, List<FormBodyPart> parts) {
        MultipartEntityBuilder builder = MultipartEntityBuilder.create().setMode(HttpMultipartMode.RFC6532);
        parts.forEach(builder::addPart);
        request.setEntity(builder.build());
    }

    public static void addNameValuePair(List<NameValuePair> pairs, String name, String value) {
        pairs.add(new BasicNameValuePair(name, value));
    }

    public static void setUrlEncodedEntity(HttpEntityEnclosingRequestBase request, List<NameValuePair> pairs) {
        request.setEntity(new UrlEncodedFormEntity(pairs, StandardCharsets.UTF_8));
    }

    /** The client announces an empty body for every request that could have one, which some servers refuse in a GET. */
    private static void dropNeedlessLength(HttpRequest request) {
        Header length = request.getFirstHeader(HttpHeaders.CONTENT_LENGTH);
        if (request.getRequestLine().getMethod().equals("GET") && length != null && length.getValue().equals("0")) {
            request.removeHeader(length);
        }
    }

    /** The client drops empty segments from the path and escapes it anew, but a signature covers it as it was given. */
    private static void restoreTarget(HttpRequest request) {
        if (request instanceof RequestWrapper sent && sent.getOriginal() instanceof HttpUriRequest original) {
            URI address = original.getURI();
            String path = address.getRawPath().isEmpty() ? "/" : address.getRawPath();
            String target = address.getRawQuery() == null ? path : path + "?" + address.getRawQuery();
            // Two slashes and nothing more are no URI.
            if (!target.equals("//")) sent.setURI(URI.create(target));
        }
    }

    /** Null when no response came. Nothing is logged, since an address may hold a key or a signature. */
    private static HttpResponse execute(DefaultHttpClient client, HttpUriRequest request) {
        if (request == null || request.getURI() == null) return null;
        try {
            return client.execute(request);
        } catch (IOException | RuntimeException failure) {
            return null;
        }
    }

    /** Runs one transfer and reports it to the native side, which hands each event on to the rendering thread. */
    private static final class HttpClientThread extends Thread {
        private final DefaultHttpClient client;
        private final HttpUriRequest request;
        private final long requestHandle;
        private final long delegateHandle;

        HttpClientThread(DefaultHttpClient client, HttpUriRequest request, long requestHandle, long delegateHandle) {
            super("http");
            this.client = client;
            this.request = request;
            this.requestHandle = requestHandle;
            this.delegateHandle = delegateHandle;
            setDaemon(true);
        }

        @Override
        public void run() {
            // The native side lets go of the request in this call, so it is made for a failed transfer too.
            HttpResponse response = execute(client, request);
            long responseHandle = notifyOnHttpReceiveResponse(response, requestHandle, delegateHandle);
            try {
                if (response != null && readBody(responseHandle)) {
                    notifyOnHttpFinishLoading(responseHandle, delegateHandle);
                } else {
                    notifyOnHttpLoadingFailed(responseHandle, delegateHandle);
                }
            } finally {
                if (request != null) request.abort();
                releaseResponse(responseHandle);
            }
        }

        /** Whether the body was read to its end. A response without a body counts as read. */
        private boolean readBody(long responseHandle) {
            while (!isRequestCancelled(requestHandle)) {
                int count = notifyOnHttpReceiveData(responseHandle, delegateHandle);
                if (count <= 0) return count != READ_FAILED;
            }
            return false;
        }

        private static native long createHttpResponse();

        private static native void releaseResponse(long response);

        private static native long notifyOnHttpReceiveResponse(HttpResponse response, long request, long delegate);

        private static native int notifyOnHttpReceiveData(long response, long delegate);

        private static native void notifyOnHttpFinishLoading(long response, long delegate);

        private static native void notifyOnHttpLoadingFailed(long response, long delegate);

        private static native boolean isRequestCancelled(long request);
    }
}
