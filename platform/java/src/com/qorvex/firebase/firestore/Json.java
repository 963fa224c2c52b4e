package com.qorvex.firebase.firestore;

import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;
import java.util.Map;
import java.util.StringJoiner;
import java.util.TreeMap;
import org.json.JSONArray;
import org.json.JSONException;
import org.json.JSONObject;

/**
 * A JSON object whose values are Boolean, Number, String, List or Json. Nulls are dropped, as the native reader drops
 * them. Equal objects give the same text. Malformed input throws {@link IllegalArgumentException}.
 */
public record Json(Map<String, Object> members) {
    public Json() {
        this(new TreeMap<>());
    }

    public static Json parse(String text) {
        try {
            return (Json) convert(new JSONObject(text));
        } catch (JSONException malformed) {
            throw new IllegalArgumentException("malformed JSON", malformed);
        }
    }

    public Json put(String name, Object value) {
        members.put(name, value);
        return this;
    }

    /** The member has to be there, and of that type. */
    public <T> T get(String name, Class<T> type) {
        Object value = members.get(name);
        if (!type.isInstance(value)) throw new IllegalArgumentException(name + " is missing or of the wrong kind");
        return type.cast(value);
    }

    public String text(String name) {
        return get(name, String.class);
    }

    public double number(String name) {
        return get(name, Number.class).doubleValue();
    }

    @Override
    public String toString() {
        StringJoiner text = new StringJoiner(",", "{", "}");
        members.forEach((name, value) -> text.add(write(name) + ":" + write(value)));
        return text.toString();
    }

    static String write(Object value) {
        if (value instanceof String text) return JSONObject.quote(text);
        if (value instanceof List<?> list) {
            StringJoiner text = new StringJoiner(",", "[", "]");
            for (Object element : list) text.add(write(element));
            return text.toString();
        }
        try {
            return value instanceof Number number ? JSONObject.numberToString(number) : value.toString();
        } catch (JSONException notFinite) {
            throw new IllegalArgumentException("JSON cannot hold " + value, notFinite);
        }
    }

    private static Object convert(Object value) throws JSONException {
        if (value instanceof JSONObject object) {
            Json json = new Json();
            for (Iterator<?> names = object.keys(); names.hasNext();) {
                String name = (String) names.next();
                if (!object.isNull(name)) json.put(name, convert(object.get(name)));
            }
            return json;
        }
        if (value instanceof JSONArray array) {
            List<Object> list = new ArrayList<>();
            for (int index = 0; index < array.length(); index++) {
                if (!array.isNull(index)) list.add(convert(array.get(index)));
            }
            return list;
        }
        return value;
    }
}
