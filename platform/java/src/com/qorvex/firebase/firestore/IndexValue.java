package com.qorvex.firebase.firestore;

import java.util.List;

/**
 * A value as the index holds it. Values of different kinds never match, and are ordered by kind. The numbers of the
 * kinds are in the backend's file.
 */
record IndexValue(int kind, Object cell) {
    static final int BOOLEAN = 0;
    static final int NUMBER = 1;
    static final int TEXT = 2;
    /** The cell is the latitude. */
    static final int GEO_POINT = 3;
    static final int ARRAY = 4;
    static final int MAP = 5;
    /** Added to the kind of a value that is an element of the field's array. */
    static final int ELEMENT = 16;

    static IndexValue of(Object value) {
        if (value instanceof Boolean flag) return new IndexValue(BOOLEAN, flag ? 1 : 0);
        if (value instanceof Number) return new IndexValue(NUMBER, value);
        if (value instanceof String) return new IndexValue(TEXT, value);
        return new IndexValue(value instanceof List ? ARRAY : MAP, Json.write(value));
    }

    /** The value as JSON text, as the server compares it. */
    String json() {
        return switch (kind % ELEMENT) {
            case BOOLEAN -> ((Integer) cell) == 1 ? "true" : "false";
            case ARRAY, MAP -> (String) cell;
            default -> Json.write(cell);
        };
    }

    /** What the server's jsonb_typeof calls the kind, element or not. */
    String serverType() {
        return switch (kind % ELEMENT) {
            case BOOLEAN -> "boolean";
            case NUMBER -> "number";
            case TEXT -> "string";
            case ARRAY -> "array";
            case MAP -> "object";
            default -> throw new IllegalArgumentException("no server type for the kind " + kind);
        };
    }

    IndexValue asElement() {
        return new IndexValue(kind + ELEMENT, cell);
    }
}
