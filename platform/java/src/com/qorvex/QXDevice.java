package com.qorvex;

import com.qorvex.host.Host;
import com.qorvex.platform.Machine;
import java.io.BufferedReader;
import java.io.FileReader;
import java.io.IOException;
import java.util.UUID;

/** The device's identity and hardware. A desktop has no flashlight and cannot vibrate. */
public final class QXDevice {
    private QXDevice() {}

    /** A new one at each call; the native side keeps the first. */
    public static String uuid() {
        // The kernel has one at once, while the JVM's own would hold up the first launch to load its security providers.
        try (BufferedReader kernel = new BufferedReader(new FileReader("/proc/sys/kernel/random/uuid"))) {
            return kernel.readLine();
        } catch (IOException e) {
            return UUID.randomUUID().toString();
        }
    }

    /** From 0 to 1. */
    public static float getBatteryPercent() {
        return Machine.batteryCharge();
    }

    public static void flashlight(boolean on) {
        Host.record("flashlight", on);
    }

    public static void impactFeedback(String style) {
        Host.record("impactFeedback", style);
    }
}
