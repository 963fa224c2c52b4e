package com.qorvex.firebase.firestore;

import java.nio.charset.StandardCharsets;
import java.security.MessageDigest;
import java.security.NoSuchAlgorithmException;
import java.util.HexFormat;
import java.util.Set;

/**
 * The name that the device gave a write, and a digest of the write it names. The empty text names none: such a write
 * is applied each time it comes. A kept id is one that a note on the device may ask after, in a later run.
 */
public record WriteId(String text, boolean isKept, String digest) {
    public static final WriteId NONE = new WriteId("", false, "");

    /** The store keeps every id it applied, so one that is longer than any the device makes is refused, not kept. */
    public static final int MOST_CHARACTERS = 128;

    private static final Set<String> NOT_OF_THE_WRITE = Set.of("block_key", "write_id", "write_kept");

    /**
     * The id of a request, which names the operation: none when the request has no "write_id", as from an older
     * bridge. An id that is there but is not a text of 1 to {@link #MOST_CHARACTERS} characters, or is kept by other
     * than a boolean, throws {@link IllegalArgumentException}: applied as if it had none, the write would be applied
     * again when it is sent again, while its sender counts on the id.
     */
    public static WriteId of(String operation, Json request) {
        Object id = request.members().get("write_id");
        Object kept = request.members().get("write_kept");
        if (id == null) return NONE;
        if (!(id instanceof String text) || text.isEmpty() || text.length() > MOST_CHARACTERS) {
            throw new IllegalArgumentException("write_id is not a text of 1 to " + MOST_CHARACTERS + " characters");
        }
        if (kept != null && !(kept instanceof Boolean)) throw new IllegalArgumentException("write_kept is no boolean");
        return new WriteId(text, Boolean.TRUE.equals(kept), digest(operation, request));
    }

    /** The same write sent again has the same digest: equal objects give the same text. */
    private static String digest(String operation, Json request) {
        Json write = new Json().put("operation", operation);
        request.members().forEach((name, value) -> {
            if (!NOT_OF_THE_WRITE.contains(name)) write.put(name, value);
        });
        try {
            MessageDigest hash = MessageDigest.getInstance("SHA-256");
            return HexFormat.of().formatHex(hash.digest(write.toString().getBytes(StandardCharsets.UTF_8)));
        } catch (NoSuchAlgorithmException missing) {
            throw new IllegalStateException("every Java platform has SHA-256", missing);
        }
    }
}
