package android.net;

import android.os.Parcelable;

/** An address, kept exactly as it was given: like the phone's, it checks nothing. */
public final class Uri implements Parcelable {
    private final String text;

    private Uri(String text) {
        this.text = text;
    }

    public static Uri parse(String text) {
        return new Uri(text);
    }

    @Override
    public String toString() {
        return text;
    }
}
