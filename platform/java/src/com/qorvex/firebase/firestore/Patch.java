package com.qorvex.firebase.firestore;

import java.util.ArrayList;
import java.util.List;

/**
 * A change of a document as steps, each of one field: set to a value, removed, incremented by a number, or set to the
 * time in seconds. The device's store applies them to the document that it read; the community server applies the same
 * steps to the document that it holds, in the statement that writes it, so that an update is one request.
 */
public final class Patch {
    private final List<Json> steps = new ArrayList<>();

    private Patch() {}

    /** Replaces the given fields whole, and keeps the others; the geo point last, so that it wins over a plain value. */
    public static Patch merge(Json fields) {
        Patch patch = new Patch();
        fields.members().forEach((name, value) -> {
            if (!name.equals(Document.GEO_POINT)) patch.step("set", name).put("value", value);
        });
        Object point = fields.members().get(Document.GEO_POINT);
        if (point != null) patch.step("set", Document.GEO_POINT).put("value", point);
        return patch;
    }

    public static Patch set(String name, Object value) {
        Patch patch = new Patch();
        patch.step("set", name).put("value", value);
        return patch;
    }

    /** A field that is missing, or no number, counts as 0. */
    public static Patch increment(String name, Number amount) {
        Patch patch = new Patch();
        patch.step("increment", name).put("by", amount);
        return patch;
    }

    /** The time of the store that applies it: the server's own clock, on the server. */
    public static Patch timestamp(String name) {
        Patch patch = new Patch();
        patch.step("timestamp", name);
        return patch;
    }

    public static Patch remove(String name) {
        Patch patch = new Patch();
        patch.step("remove", name);
        return patch;
    }

    private Json step(String step, String field) {
        Json json = new Json().put("step", step).put("field", field);
        steps.add(json);
        return json;
    }

    public void applyTo(Document document) {
        for (Json step : steps) {
            String field = step.text("field");
            switch (step.text("step")) {
                case "set" -> document.set(field, step.members().get("value"));
                case "increment" -> document.increment(field, step.get("by", Number.class));
                case "timestamp" -> document.set(field, System.currentTimeMillis() / 1000);
                case "remove" -> document.remove(field);
                default -> throw new IllegalStateException("no step " + step.text("step"));
            }
        }
    }

    /** As the server's community.patched reads it. */
    String toServerJson() {
        return Json.write(steps);
    }
}
