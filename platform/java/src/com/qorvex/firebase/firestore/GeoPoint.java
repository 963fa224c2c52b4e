package com.qorvex.firebase.firestore;

import java.util.List;

/** A place in degrees, with the name of the field that holds it. */
public record GeoPoint(String field, double latitude, double longitude) {
    private static final double EARTH_RADIUS_KILOMETRES = 6371.0088;
    /** Keeps rounding from cutting off a place that lies exactly where the circle is widest. */
    private static final double LONGITUDE_MARGIN = 1e-7;

    static GeoPoint read(Json json) {
        return new GeoPoint(json.text("key"), json.number("latitude"), json.number("longitude"));
    }

    /** The most by which the latitudes of two places that far apart can differ. */
    static double degreesOf(double kilometres) {
        return Math.toDegrees(kilometres / EARTH_RADIUS_KILOMETRES);
    }

    /**
     * Boxes of longitude and latitude, as the server writes them, that hold every place on the grid within the band's
     * degrees of this one along the great circle: the band of latitudes, narrowed to the longitudes that the circle
     * reaches, and split in two where it crosses the date line. The whole band where the circle holds a pole.
     */
    List<String> boxesWithin(double band) {
        double south = latitude - band;
        double north = latitude + band;
        double ratio = Math.sin(Math.toRadians(band)) / Math.cos(Math.toRadians(latitude));
        if (!(north < 90 && south > -90 && ratio < 1)) return List.of(box(-180, south, 180, north));
        // The circle's widest longitude from the centre, where it touches a meridian.
        double reach = Math.toDegrees(Math.asin(ratio)) + LONGITUDE_MARGIN;
        double centre = longitude - 360 * Math.floor((longitude + 180) / 360);
        double west = centre - reach;
        double east = centre + reach;
        if (west < -180) return List.of(box(west + 360, south, 180, north), box(-180, south, east, north));
        if (east > 180) return List.of(box(west, south, 180, north), box(-180, south, east - 360, north));
        return List.of(box(west, south, east, north));
    }

    private static String box(double west, double south, double east, double north) {
        return "((" + west + "," + south + "),(" + east + "," + north + "))";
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
