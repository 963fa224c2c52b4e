package com.qorvex.firebase;

import com.qorvex.Peer;
import com.qorvex.host.Host;

/**
 * Banners and interstitials. A desktop has no ad network, so this only keeps what would be loaded and shown, and draws
 * nothing. Every request goes to the journal under its own name. For the rendering thread.
 */
public final class QXFirebaseAd extends Peer {
    private static final int BANNER = 100;
    private static final int INTERSTITIAL = 101;

    private String appId = "";
    private boolean isBannerLoaded;
    private boolean isBannerWanted;
    private int bannerPositionType;
    private boolean isInterstitialLoaded;
    private int shownInterstitialCount;

    private QXFirebaseAd() {}

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXFirebaseAd.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    /** The unit ids are not set yet; each load asks for its own. */
    public static void prepareAd(String key, String appId) {
        Host.record("prepareAd", appId);
        peer(key).appId = nativeGetAdAppId();
    }

    public static void loadRequestBanner(String key) {
        Host.record("loadRequestBanner", nativeGetDefaultAdUnitId(BANNER));
        QXFirebaseAd ads = peer(key);
        ads.isBannerLoaded = ads.canLoad(BANNER);
        ads.bannerPositionType = nativeGetBannerPositionType(ads.handle());
    }

    public static void loadRequestInterstitial(String key) {
        Host.record("loadRequestInterstitial", nativeGetDefaultAdUnitId(INTERSTITIAL));
        QXFirebaseAd ads = peer(key);
        ads.isInterstitialLoaded = ads.canLoad(INTERSTITIAL);
    }

    public static void showBanner(String key) {
        Host.record("showBanner");
        peer(key).isBannerWanted = true;
    }

    public static void hideBanner(String key) {
        Host.record("hideBanner");
        peer(key).isBannerWanted = false;
    }

    /** Showing uses the interstitial up, so the next is loaded at once. */
    public static void showInterstitial(String key) {
        Host.record("showInterstitial");
        QXFirebaseAd ads = peer(key);
        if (!ads.isInterstitialLoaded) return;
        ads.shownInterstitialCount++;
        ads.isInterstitialLoaded = ads.canLoad(INTERSTITIAL);
    }

    /** As in "banner shown at 11, interstitial loaded, 2 shown". */
    public static String state(String key) {
        QXFirebaseAd ads = peer(key);
        String banner = ads.isBannerWanted ? "shown at " + ads.bannerPositionType : "hidden";
        return "banner " + (ads.isBannerLoaded ? banner : "not loaded") + ", interstitial "
                + (ads.isInterstitialLoaded ? "loaded, " : "not loaded, ") + ads.shownInterstitialCount + " shown";
    }

    private static QXFirebaseAd peer(String key) {
        return find(QXFirebaseAd.class, key);
    }

    private boolean canLoad(int adType) {
        return !appId.isEmpty() && !nativeGetDefaultAdUnitId(adType).isEmpty();
    }

    private static native String nativeGetDefaultAdUnitId(int adType);

    private static native String nativeGetAdAppId();

    private static native int nativeGetBannerPositionType(long bridge);
}
