package com.qorvex;

/** Lets Java code post on the native notification centre. */
public final class QXJni {
    private QXJni() {}

    /** The observers get a map of the pairs, on the rendering thread. Arrays of unequal length post nothing. */
    public static native void nativeSendObserver(String name, String[] keys, String[] values);
}
