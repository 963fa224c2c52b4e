package com.qorvex.host;

/** The view that the engine draws in, which on a phone also owns the soft keyboard. */
public final class SurfaceView {
    private SurfaceView() {}

    /** 2 is numeric; 0 and 1 are text. */
    public static void setTextInputType(int type) {
        Host.record("setTextInputType", type);
        Host.setTextInputType(type);
    }
}
