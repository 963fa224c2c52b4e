package com.qorvex;

import com.qorvex.host.Host;
import com.qorvex.notification.LocalNotifications;
import com.qorvex.platform.Links;
import com.qorvex.platform.Machine;
import com.qorvex.platform.SystemText;
import com.qorvex.sound.Recorder;
import com.qorvex.sound.SystemSound;
import java.io.File;
import java.io.IOException;
import java.net.URLEncoder;
import java.nio.charset.Charset;
import java.util.Hashtable;
import java.util.List;
import java.util.Locale;
import org.json.JSONException;
import org.json.JSONObject;

/** The framework's general services: what the native side asks for without having a peer. */
public final class QorvexBridge {
    private static final String VERSION_CODE = "1";

    /** The release of Android whose ways the host follows. */
    private static final int API_LEVEL = 29;

    /** A desktop grants every permission but those for a telephone and for push messages, which it lacks. */
    private static final String MISSING_PERMISSIONS = ".*(PHONE|CALL|SMS|c2dm).*";

    private QorvexBridge() {}

    private static String setting(String path, String fallback) {
        String text = Host.setting(path);
        return text.isEmpty() ? fallback : text;
    }

    // The app

    public static String appName() {
        return setting("app.name", SystemText.APP_NAME.text());
    }

    public static String appBundleID() {
        return Host.setting("app.package_id");
    }

    public static String appVersionName() {
        return Host.setting("app.version_name");
    }

    public static String appBundleVersion() {
        return VERSION_CODE;
    }

    /** Shows the message, if there is one, and ends the app after that time whether or not it has been read. */
    public static void exitApplication(String message, float seconds) {
        Host.record("exitApplication", message, seconds);
        if (!message.isEmpty()) Host.showDialog("", message, List.of(SystemText.OK.text()), null);
        Host.runAfter(seconds, Host::exit);
    }

    public static void sendMoveTaskToBack(boolean nonRoot) {
        Host.moveToBackground();
    }

    public static void copySQLiteDB(String name) throws IOException {
        QXDatabase.copyFromBundle(name);
    }

    // The device

    public static String deviceName() {
        return Machine.name();
    }

    public static String deviceModel() {
        return setting("device.model", Machine.model());
    }

    public static String deviceVersion() {
        return setting("device.system_version", Machine.systemVersion());
    }

    public static int getApiLevel() {
        return API_LEVEL;
    }

    public static String getLanguage() {
        return Host.language();
    }

    public static String getCountry() {
        return Locale.getDefault().getCountry();
    }

    /** A desktop's keyboard covers nothing. */
    public static float getKeyboardHeight() {
        return 0;
    }

    public static boolean hasExternalStorage() {
        return Host.dataDirectory().canWrite();
    }

    public static boolean hasPermission(String name) {
        return !name.matches(MISSING_PERMISSIONS);
    }

    // Links and messages

    /** False for "tel:" and "sms:", as on a tablet. */
    public static boolean openURL(String url) {
        Host.record("openURL", url);
        return Links.open(url);
    }

    public static boolean canOpenURL(String url) {
        return Links.canOpen(url);
    }

    public static void sendEmail(String address, String copyAddress, String subject, String body) {
        Links.composeMail(address, copyAddress, subject, body);
    }

    /** There is no telephone to send it. */
    public static void sendSMS(String recipients, String text) {
        Host.record("sendSMS", recipients, text);
    }

    // Notifications

    public static void scheduleLocalNotification(Hashtable<String, String> fields) {
        String identifier = fields.getOrDefault("identifier", "");
        long delay = Long.parseLong(fields.getOrDefault("delay", "0"));
        Host.record("scheduleLocalNotification", identifier, delay);
        LocalNotifications.schedule(identifier, fields.getOrDefault("alert_title", ""),
                fields.getOrDefault("alert_body", ""), !fields.getOrDefault("sound_name", "").isEmpty(), delay);
    }

    /** {@code json} is "" for a notification without an identifier. */
    public static void cancelLocalNotification(Object unused, String json) throws JSONException {
        if (!json.isEmpty()) LocalNotifications.cancel(new JSONObject(json).optString("identifier"));
    }

    /** There is no push service, so no token ever comes. */
    public static void registerForRemoteNotification(String senderId) {
        Host.record("registerForRemoteNotification", senderId);
    }

    // Sound

    public static void servicesPlaySystemSound(int soundId, int milliseconds) {
        Host.record("servicesPlaySystemSound", soundId, milliseconds);
        SystemSound.play(soundId, milliseconds);
    }

    /** A relative path lies in the data directory. There are no settings to choose from. */
    public static void recordWithsettings(String path, String settings) {
        Host.record("recordWithsettings", path);
        File file = new File(path);
        Recorder.start(file.isAbsolute() ? file : new File(Host.dataDirectory(), path));
    }

    public static void stopRecording() {
        Host.record("stopRecording");
        Recorder.stop();
    }

    // The native side, for any thread

    public static native void nativeDidRegisterForRemoteNotificationsWithDeviceToken(String token);

    /** Note the order. The store is written out at once. */
    public static native void nativeSetUserDefaultString(String value, String key);

    /** "" for a key that was never set. */
    public static native String nativeGetUserDefaultString(String key);

    public static native String nativeGetGCMSenderID();

    // Text

    /** Escapes a query value: everything but letters, digits and "-._~". */
    public static String stringByAddingPercentEscapesUsingEncoding(String text, String encoding) {
        // URLEncoder writes forms, which differ from URLs in these three.
        return URLEncoder.encode(text, Charset.forName(encoding))
                .replace("+", "%20")
                .replace("*", "%2A")
                .replace("%7E", "~");
    }
}
