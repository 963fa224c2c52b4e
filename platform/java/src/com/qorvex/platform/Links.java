package com.qorvex.platform;

import com.qorvex.QorvexBridge;
import com.qorvex.host.Host;
import java.util.Locale;
import java.util.StringJoiner;

/** Opens the links that a desktop can follow: web pages, mail and, through its web site, the store. */
public final class Links {
    private static final String STORE_SCHEME = "market://";

    private Links() {}

    public static boolean canOpen(String url) {
        return desktopAddress(url) != null;
    }

    public static boolean open(String url) {
        String address = desktopAddress(url);
        if (address != null) Host.open(address);
        return address != null;
    }

    /** Starts a mail in the user's mail program. Any of the texts may be empty. */
    public static void composeMail(String address, String copyAddress, String subject, String body) {
        StringJoiner fields = new StringJoiner("&", "?", "").setEmptyValue("");
        if (!copyAddress.isEmpty()) fields.add("cc=" + escapeAddress(copyAddress));
        if (!subject.isEmpty()) fields.add("subject=" + escape(subject));
        if (!body.isEmpty()) fields.add("body=" + escape(body.replaceAll("\r?\n", "\r\n")));
        Host.open("mailto:" + escapeAddress(address) + fields);
    }

    /** Null for every other scheme: a link from a server must not start a program or open a local file. */
    private static String desktopAddress(String url) {
        String lowerCase = url.toLowerCase(Locale.ROOT);
        if (lowerCase.startsWith(STORE_SCHEME)) {
            return "https://" + Host.setting("store.web_host") + "/store/apps/" + url.substring(STORE_SCHEME.length());
        }
        boolean isWeb = lowerCase.startsWith("https://") || lowerCase.startsWith("http://");
        return isWeb || lowerCase.startsWith("mailto:") ? url : null;
    }

    private static String escapeAddress(String address) {
        return escape(address).replace("%40", "@");
    }

    private static String escape(String text) {
        return QorvexBridge.stringByAddingPercentEscapesUsingEncoding(text, "UTF-8");
    }
}
