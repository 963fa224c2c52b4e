package com.qorvex.firebase.firestore;

/**
 * The name that the device gave a write. The empty text names none: such a write is applied each time it comes. A kept
 * id is one that a note on the device may ask after, in a later run.
 */
public record WriteId(String text, boolean isKept) {
    public static final WriteId NONE = new WriteId("", false);
}
