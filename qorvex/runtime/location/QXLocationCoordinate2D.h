#pragma once

namespace qorvex {

/// A place on the earth, in degrees.
struct QXLocationCoordinate2D {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const QXLocationCoordinate2D&) const = default;
};

}  // namespace qorvex
