package com.qorvex.camera;

import com.qorvex.host.Host;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;

/**
 * The camera preview. A desktop has no phone camera, so there is none until a source connects and, from any thread,
 * feeds frames. While the preview runs they go to the camera that was made last.
 */
public final class QXCamera {
    private static final int BYTES_PER_PIXEL = 4;

    private static volatile QXCamera current;
    private static volatile boolean hasSource;
    private static volatile boolean running;

    private final long handle;

    private QXCamera(long handle) {
        this.handle = handle;
    }

    // For the native side

    public static Object createCamera(long handle) {
        current = new QXCamera(handle);
        return current;
    }

    public static void startRunning() {
        running = hasSource;
        if (!hasSource) Host.warn("QXCamera", "This device has no camera");
    }

    public static void stopRunning() {
        running = false;
    }

    // For a source

    public static void connectSource() {
        hasSource = true;
    }

    /** Rows from the top, with the bytes red, green, blue and alpha to a pixel. */
    public static void feedFrame(int width, int height, byte[] rgba) {
        QXCamera camera = current;
        if (running && camera != null) nativePreviewFrame(width, height, rgba, camera.handle);
    }

    /** The same for YUV 4:2:0 with interleaved chroma. The conversion has one buffer, so callers take turns. */
    public static synchronized void feedYuvFrame(int width, int height, byte[] yuv) {
        int[] pixels = new int[width * height];
        nativeYUVtoRGB(pixels, yuv, width, height);
        ByteBuffer rgba = ByteBuffer.allocate(pixels.length * BYTES_PER_PIXEL).order(ByteOrder.LITTLE_ENDIAN);
        rgba.asIntBuffer().put(pixels);
        feedFrame(width, height, rgba.array());
    }

    // Pixel work. Each does nothing when an array is too short.

    /** Copies the first luma values, and gives their mean. */
    public static native float nativeYUVtoGray(int count, int[] gray, byte[] yuv);

    /** Each pixel is 0xAABBGGRR. */
    public static native void nativeYUVtoRGB(int[] rgb, byte[] yuv, int width, int height);

    /** Makes opaque pixels of three planes, the first in the highest place. */
    public static native void nativePack(int count, int[] out, int[] first, int[] second, int[] third);

    private static native void nativePreviewFrame(int width, int height, byte[] rgba, long camera);
}
