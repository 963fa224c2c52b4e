package com.qorvex.firebase;

import com.qorvex.Peer;
import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.host.Host;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import org.json.JSONArray;
import org.json.JSONObject;

/** With no ad network, the one native ad is that of the settings under "ads.native". */
public final class QXFirebaseAdNative extends Peer {
    private static final String SETTINGS = "ads.native.";
    private static final List<String> TEXT_ASSETS =
            List.of("ad_unit_id", "headline", "advertiser", "body", "icon_image_url", "first_image_url");

    private QXFirebaseAdNative() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXFirebaseAdNative.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    public static void refreshAdStatic(String key) {
        long bridge = find(QXFirebaseAdNative.class, key).handle();
        LocalBackend.WORKER.execute(() -> nativeSetAdNativeData(bridge, assets().toString()));
    }

    /** The setting "images" has its URLs between blanks. */
    private static JSONObject assets() {
        Map<String, Object> assets = new HashMap<>();
        for (String name : TEXT_ASSETS) assets.put(name, Host.setting(SETTINGS + name));
        String[] urls = Host.setting(SETTINGS + "images").split(" ");
        assets.put("images", new JSONArray(Arrays.stream(urls).filter(url -> !url.isEmpty()).toList()));
        return new JSONObject(assets);
    }

    private static native void nativeSetAdNativeData(long bridge, String json);
}
