package com.qorvex;

import com.qorvex.host.Host;
import com.qorvex.platform.Machine;
import java.util.UUID;

/** The device's identity and hardware. A desktop has no flashlight and cannot vibrate. */
public final class QXDevice {
    private QXDevice() {}

    /** A new one at each call; the native side keeps the first. */
    public static String uuid() {
        return UUID.randomUUID().toString();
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
