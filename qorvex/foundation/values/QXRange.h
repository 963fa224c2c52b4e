#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A run of `length` positions from `location`. Usually passed and returned by value.
class QXRange : public QXObject {
    QX_CLASS(QXRange, QXObject)

public:
    /// The location of a search that found nothing.
    static constexpr long notFound = 0x7FFFFFFF;

    QXRange() = default;
    QXRange(long location, long length) : location(location), length(length) {}

    using Super::init;
    virtual QXRange* init(long location, long length);

    long location = 0;
    long length = 0;
};

}  // namespace qorvex
