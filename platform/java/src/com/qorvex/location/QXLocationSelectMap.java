package com.qorvex.location;

import com.qorvex.host.Host;
import com.qorvex.platform.SystemText;
import java.math.BigDecimal;
import java.util.List;

/** The place picker. There is no map to point at, so a dialog asks for the two numbers until they make a place. */
public final class QXLocationSelectMap {
    private static final int CANCEL_BUTTON = 0;
    private static final int LARGEST_LATITUDE = 90;
    private static final int LARGEST_LONGITUDE = 180;

    private final long handle;

    private QXLocationSelectMap(long handle) {
        this.handle = handle;
    }

    public static Object show(long handle) {
        QXLocationSelectMap picker = new QXLocationSelectMap(handle);
        picker.ask(SystemText.PLACE_HINT, "", "");
        return picker;
    }

    private void ask(SystemText message, String latitude, String longitude) {
        Host.showDialog(SystemText.CHOOSE_PLACE.text(), message.text(),
                List.of(SystemText.CANCEL.text(), SystemText.OK.text()),
                List.of(new Host.Input(SystemText.LATITUDE.text(), latitude),
                        new Host.Input(SystemText.LONGITUDE.text(), longitude)),
                this::onAnswer);
    }

    private void onAnswer(int button, String[] inputs) {
        if (button == CANCEL_BUTTON) {
            nativeCancelled(handle);
            return;
        }
        Double latitude = degrees(inputs[0], LARGEST_LATITUDE);
        Double longitude = degrees(inputs[1], LARGEST_LONGITUDE);
        if (latitude == null || longitude == null) {
            ask(SystemText.PLACE_RANGE, inputs[0], inputs[1]);
        } else {
            nativeResultLocation(handle, "{\"latitude\":" + latitude + ",\"longitude\":" + longitude + "}");
        }
    }

    /** Null unless the text is a decimal number within the limit, on either side of 0. */
    private static Double degrees(String text, int limit) {
        try {
            double value = new BigDecimal(text.strip()).doubleValue();
            return Math.abs(value) <= limit ? value : null;
        } catch (NumberFormatException notANumber) {
            return null;
        }
    }

    private static native void nativeResultLocation(long handle, String json);

    private static native void nativeCancelled(long handle);
}
