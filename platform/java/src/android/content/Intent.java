package android.content;

import android.net.Uri;
import android.os.Parcelable;
import java.util.LinkedHashMap;
import java.util.Map;

/** As much of the phone's intent as the native side calls: an action or a class, data, and named extras. */
public final class Intent implements Parcelable {
    private final String target;
    private final Map<String, Object> extras = new LinkedHashMap<>();
    private Uri data;

    public Intent(String action) {
        target = action;
    }

    public Intent(Context context, Class<?> component) {
        target = component.getName();
    }

    public Uri getData() {
        return data;
    }

    public Intent setData(Uri data) {
        this.data = data;
        return this;
    }

    public Intent putExtra(String name, boolean value) {
        return put(name, value);
    }

    public Intent putExtra(String name, byte value) {
        return put(name, value);
    }

    public Intent putExtra(String name, char value) {
        return put(name, value);
    }

    public Intent putExtra(String name, short value) {
        return put(name, value);
    }

    public Intent putExtra(String name, int value) {
        return put(name, value);
    }

    public Intent putExtra(String name, long value) {
        return put(name, value);
    }

    public Intent putExtra(String name, float value) {
        return put(name, value);
    }

    public Intent putExtra(String name, double value) {
        return put(name, value);
    }

    public Intent putExtra(String name, String value) {
        return put(name, value);
    }

    public Intent putExtra(String name, Parcelable value) {
        return put(name, value);
    }

    @Override
    public String toString() {
        return target + (data == null ? "" : " " + data) + (extras.isEmpty() ? "" : " " + extras);
    }

    private Intent put(String name, Object value) {
        extras.put(name, value);
        return this;
    }
}
