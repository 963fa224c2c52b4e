#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// What a container holds in place of a missing value.
class QXNull : public QXObject, public Clonable {
    QX_CLASS(QXNull, QXObject)

public:
    /// The sentinel, which lives as long as the process. Containers know it by its address.
    static QXNull* null();

    /// `object`, or a null pointer when it is the sentinel.
    static Ref* unwrap(Ref* object) { return object == null() ? nullptr : object; }

    std::string getDescription() const override;
    /// The object itself.
    QXNull* clone() const override;
};

}  // namespace qorvex
