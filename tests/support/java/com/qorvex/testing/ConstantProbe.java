package com.qorvex.testing;

import java.lang.reflect.Field;

/** Reads the rules that the game keeps as constants of its own, to hold them equal to the server's copies. */
public final class ConstantProbe {
    private ConstantProbe() {}

    /** The value of the static field of that class, whatever its access, as a text. */
    public static String valueOf(String className, String fieldName) throws ReflectiveOperationException {
        Field field = Class.forName(className).getDeclaredField(fieldName);
        field.setAccessible(true);
        return String.valueOf(field.get(null));
    }
}
