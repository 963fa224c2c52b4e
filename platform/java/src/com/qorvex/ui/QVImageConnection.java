package com.qorvex.ui;

import com.qorvex.host.Host;
import com.qorvex.image.Pictures;
import com.qorvex.network.Network;
import java.awt.image.BufferedImage;
import java.io.IOException;
import java.io.InputStream;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.Executor;
import org.apache.http.HttpResponse;

/** Downloads and decodes the pictures of one native layer. A load that fails reports nothing. */
public final class QVImageConnection {
    private static final int TIMEOUT_MILLIS = 30_000;
    private static final int GET = 0;

    /** The one load under way that may still answer, for each handle. */
    private static final Map<Long, Object> latestLoads = new ConcurrentHashMap<>();

    private record Bitmap(int width, int height, byte[] pixels) {}

    private final long handle;

    private QVImageConnection(long handle) {
        this.handle = handle;
    }

    public static Object createImageConnection(long handle) {
        // An earlier layer at the same address may have left a load behind.
        latestLoads.remove(handle);
        return new QVImageConnection(handle);
    }

    /** Returns at once. Journal, when the load has ended in any way: "imageLoadEnded URL". */
    public static void asyncWithContentsURL(Object connection, String url) {
        if (!(connection instanceof QVImageConnection loader)) return;
        Thread worker = new Thread(loader.newLoad(url, Host::runOnRenderingThread), "QVImageConnection");
        worker.setDaemon(true);
        worker.start();
    }

    /** For the rendering thread, which it blocks. Journal: the same. */
    public static void syncWithContentsURL(Object connection, String url) {
        if (connection instanceof QVImageConnection loader) loader.newLoad(url, Runnable::run).run();
    }

    private Runnable newLoad(String url, Executor renderingThread) {
        Object load = new Object();
        latestLoads.put(handle, load);
        return () -> {
            Bitmap bitmap = fetch(url);
            renderingThread.execute(() -> {
                if (latestLoads.remove(handle, load) && bitmap != null) {
                    nativeInitBitmapDC(bitmap.width, bitmap.height, bitmap.pixels, handle);
                }
                Host.record("imageLoadEnded", url);
            });
        };
    }

    /** Null for every failure. */
    @SuppressWarnings("deprecation") // The type of Network's client.
    private static Bitmap fetch(String url) {
        var client = Network.createHttpClient(TIMEOUT_MILLIS);
        try {
            HttpResponse response = Network.syncExec(client, Network.createHttpRequest(url, GET));
            if (response == null || Network.getStatusCode(response) / 100 != 2) return null;
            InputStream body = Network.getEntityContentStream(response);
            if (body == null) return null;
            BufferedImage picture = Pictures.decode(body);
            return new Bitmap(picture.getWidth(), picture.getHeight(), Pictures.pixelsOf(picture));
        } catch (IOException | RuntimeException | OutOfMemoryError failure) {
            return null;
        } finally {
            Network.shutdown(client);
        }
    }

    private static native void nativeInitBitmapDC(int width, int height, byte[] pixels, long handle);
}
