#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The kind of a timestamp field. The bridge neither sends nor receives one: times travel as numbers.
class QXFBFSValueTimestamp : public QXObject {
    QX_CLASS(QXFBFSValueTimestamp, QXObject)
};

}  // namespace qorvex
