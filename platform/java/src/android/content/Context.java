package android.content;

/** As much of the phone's context as the native side calls. */
public abstract class Context {
    public abstract void startActivity(Intent intent);

    public abstract void sendBroadcast(Intent intent);
}
