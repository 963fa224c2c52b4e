package com.qorvex.location;

import com.qorvex.Peer;
import com.qorvex.host.Host;
import com.qorvex.platform.SystemText;
import java.util.List;
import java.util.StringJoiner;
import org.json.JSONArray;
import org.json.JSONException;
import org.json.JSONObject;

/** The map of places. There is no map to draw, so a dialog lists them. */
public final class QVMapLayerController extends Peer {
    private QVMapLayerController() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QVMapLayerController.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    /** {@code json} is an array of places. */
    public static void showStatic(String key, String json) throws JSONException {
        JSONArray places = json.isEmpty() ? new JSONArray() : new JSONArray(json);
        StringJoiner message = new StringJoiner("\n\n");
        for (int index = 0; index < places.length(); index++) message.add(describe(places.getJSONObject(index)));

        long handle = find(QVMapLayerController.class, key).handle();
        Host.showDialog(SystemText.PLACES.text(), message.toString(), List.of(SystemText.CLOSE.text()),
                (button, inputs) -> nativeClosed(handle));
    }

    private static String describe(JSONObject place) {
        StringJoiner lines = new StringJoiner("\n");
        for (String key : List.of("title", "subtitle")) {
            if (!place.optString(key).isEmpty()) lines.add(place.optString(key));
        }
        return lines.add(place.optString("latitude", "0") + ", " + place.optString("longitude", "0")).toString();
    }

    private static native void nativeClosed(long handle);
}
