package com.qorvex.firebase.firestore;

import java.util.List;
import java.util.function.BiConsumer;

/**
 * A document in the form in which it travels: each field is a member, except that the geo point, of which there is at
 * most one, is the member "firestore_geo_point" and names its field inside.
 */
public record Document(String id, Json content) {
    static final String GEO_POINT = "firestore_geo_point";

    /** Replaces the given fields whole, and keeps the others. */
    public void merge(Json fields) {
        fields.members().forEach((name, value) -> {
            if (!name.equals(GEO_POINT)) set(name, value);
        });
        // Last, so that it wins over a plain value for the same field.
        if (fields.members().get(GEO_POINT) != null) set(GEO_POINT, fields.get(GEO_POINT, Json.class));
    }

    public void set(String name, Object value) {
        remove(name.equals(GEO_POINT) ? GeoPoint.read((Json) value).field() : name);
        content.put(name, value);
    }

    public void remove(String name) {
        GeoPoint point = geoPoint();
        content.members().remove(point != null && point.field().equals(name) ? GEO_POINT : name);
    }

    /** A field that is missing, or no number, counts as 0. The sum of two integers is an integer. */
    public void increment(String name, Number amount) {
        Number stored = content.members().get(name) instanceof Number number ? number : Integer.valueOf(0);
        if (stored instanceof Double || amount instanceof Double) {
            set(name, stored.doubleValue() + amount.doubleValue());
        } else {
            set(name, Math.addExact(stored.longValue(), amount.longValue()));
        }
    }

    /** Null when the document has none. */
    GeoPoint geoPoint() {
        return content.members().get(GEO_POINT) instanceof Json point ? GeoPoint.read(point) : null;
    }

    /** Everything by which a query can find the document, each with its field's name. */
    void forEachIndexValue(BiConsumer<String, IndexValue> action) {
        GeoPoint point = geoPoint();
        if (point != null) action.accept(point.field(), new IndexValue(IndexValue.GEO_POINT, point.latitude()));
        content.members().forEach((name, value) -> {
            if (!name.equals(GEO_POINT)) action.accept(name, IndexValue.of(value));
            if (value instanceof List<?> elements) {
                for (Object element : elements) action.accept(name, IndexValue.of(element).asElement());
            }
        });
    }
}
