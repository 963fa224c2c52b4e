package com.qorvex.support;

/** The native logger, which writes nothing unless its debug state is on. Any thread may call it. */
public final class QXDebug {
    private QXDebug() {}

    public static native void nativeLog(String tag, String text);

    public static native boolean nativeIsDebug();
}
