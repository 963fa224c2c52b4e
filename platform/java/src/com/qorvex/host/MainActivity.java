package com.qorvex.host;

import android.content.Context;
import android.content.Intent;

/** The app's one activity: it loads the native library, and is the context that the native side asks for. */
public final class MainActivity extends Context {
    private static final MainActivity instance = new MainActivity();

    private MainActivity() {}

    /** Loading runs the native start-up hook, and lets the JVM find the library's native methods. */
    public static void onCreate(String libraryPath) {
        System.load(libraryPath);
    }

    public static Context getContext() {
        return instance;
    }

    public static void dispatchKeyEvent(int keyCode, int action) {
        nativeDispatchKeyEvent(keyCode, action);
    }

    /** A desktop has no other activities, so all that an intent can do is have its data opened. */
    @Override
    public void startActivity(Intent intent) {
        Host.record("startActivity", intent);
        if (intent.getData() != null) Host.open(intent.getData().toString());
    }

    /** A desktop has no receivers. */
    @Override
    public void sendBroadcast(Intent intent) {
        Host.record("sendBroadcast", intent);
    }

    private static native void nativeDispatchKeyEvent(int keyCode, int action);
}
