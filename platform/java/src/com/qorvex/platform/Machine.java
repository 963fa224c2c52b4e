package com.qorvex.platform;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;

/** Facts about the computer, as its kernel reports them. */
public final class Machine {
    private Machine() {}

    public static String name() {
        String name = read(new File("/proc/sys/kernel/hostname"));
        return name.isEmpty() ? model() : name;
    }

    public static String model() {
        String product = read(new File("/sys/class/dmi/id/product_name"));
        return product.isEmpty() ? System.getProperty("os.name") + " " + System.getProperty("os.arch") : product;
    }

    public static String systemVersion() {
        return System.getProperty("os.version");
    }

    /** From 0 to 1. A machine without a battery counts as full. */
    public static float batteryCharge() {
        File[] batteries = new File("/sys/class/power_supply").listFiles((folder, name) -> name.startsWith("BAT"));
        if (batteries == null || batteries.length == 0) return 1;
        String percent = read(new File(batteries[0], "capacity"));
        return percent.matches("\\d{1,3}") ? Math.min(Integer.parseInt(percent) / 100f, 1) : 1;
    }

    private static String read(File file) {
        try {
            return Files.readString(file.toPath()).strip();
        } catch (IOException e) {
            return "";
        }
    }
}
