package com.qorvex.firebase;

import com.qorvex.Peer;
import com.qorvex.host.Host;

/** The screen of a native ad. Like every ad on a desktop it is not drawn, and shows only in the journal. */
public final class QXFirebaseAdNativeLayerController extends Peer {
    private QXFirebaseAdNativeLayerController() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXFirebaseAdNativeLayerController.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    public static void show() {
        Host.record("showNativeAd");
    }
}
