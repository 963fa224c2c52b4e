package com.qorvex.firebase.firestore;

/** A place in degrees, with the name of the field that holds it. */
public record GeoPoint(String field, double latitude, double longitude) {
    private static final double EARTH_RADIUS_KILOMETRES = 6371.0088;

    static GeoPoint read(Json json) {
        return new GeoPoint(json.text("key"), json.number("latitude"), json.number("longitude"));
    }

    /** The most by which the latitudes of two places that far apart can differ. */
    static double degreesOf(double kilometres) {
        return Math.toDegrees(kilometres / EARTH_RADIUS_KILOMETRES);
    }

    /** Along the great circle. */
    double kilometresTo(GeoPoint other) {
        double cosines = Math.cos(Math.toRadians(latitude)) * Math.cos(Math.toRadians(other.latitude));
        double angle = haversine(other.latitude - latitude) + cosines * haversine(other.longitude - longitude);
        return 2 * EARTH_RADIUS_KILOMETRES * Math.asin(Math.sqrt(Math.min(1, angle)));
    }

    private static double haversine(double degrees) {
        double sine = Math.sin(Math.toRadians(degrees) / 2);
        return sine * sine;
    }
}
