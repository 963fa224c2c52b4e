package com.qorvex.testing;

import com.qorvex.LocationBridge;
import com.qorvex.QXSensor;
import com.qorvex.camera.QXCamera;
import java.util.Arrays;
import java.util.HexFormat;
import java.util.stream.Collectors;

/** Plays the device's receiver, sensors and camera, from a thread of its own. Bytes and pixels are hexadecimal texts. */
public final class DeviceProbe {
    private DeviceProbe() {}

    public static void feedLocation(String json) throws InterruptedException {
        onWorker(() -> LocationBridge.feedLocation(json));
    }

    public static void feedFailure() throws InterruptedException {
        onWorker(() -> LocationBridge.feedFailure("{}"));
    }

    public static void feedReading(int type, float x, float y, float z) throws InterruptedException {
        onWorker(() -> QXSensor.feedReading(type, x, y, z));
    }

    public static void feedFrame(int width, int height, String rgba) throws InterruptedException {
        onWorker(() -> QXCamera.feedFrame(width, height, bytes(rgba)));
    }

    public static void feedYuvFrame(int width, int height, String yuv) throws InterruptedException {
        onWorker(() -> QXCamera.feedYuvFrame(width, height, bytes(yuv)));
    }

    /** The pixels of an array with room for that many. */
    public static String toRgb(int width, int height, String yuv, int room) {
        int[] pixels = new int[room];
        QXCamera.nativeYUVtoRGB(pixels, bytes(yuv), width, height);
        return text(pixels);
    }

    /** The mean, and then the values. */
    public static String toGray(int count, String yuv, int room) {
        int[] values = new int[room];
        return QXCamera.nativeYUVtoGray(count, values, bytes(yuv)) + " " + text(values);
    }

    /** From planes of one value each. */
    public static String pack(int count, int first, int second, int third) {
        int[] pixels = new int[count];
        QXCamera.nativePack(count, pixels, new int[] {first}, new int[] {second}, new int[] {third});
        return text(pixels);
    }

    private static byte[] bytes(String text) {
        return HexFormat.of().parseHex(text.replace(" ", ""));
    }

    private static String text(int[] values) {
        return Arrays.stream(values).mapToObj(Integer::toHexString).collect(Collectors.joining(" "));
    }

    private static void onWorker(Runnable work) throws InterruptedException {
        Thread worker = new Thread(work);
        worker.start();
        worker.join();
    }
}
