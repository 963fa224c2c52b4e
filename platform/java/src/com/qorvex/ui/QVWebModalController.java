package com.qorvex.ui;

import com.qorvex.host.Host;
import com.qorvex.platform.Links;

/** Shows a web page. A desktop has a browser for that, so nothing covers the app and nothing has to be closed. */
public final class QVWebModalController {
    private QVWebModalController() {}

    /** Returns at once. An address that is no link, such as the empty one, shows nothing. */
    public static void show(String url) {
        Host.record("showWebPage", url);
        Links.open(url);
    }
}
