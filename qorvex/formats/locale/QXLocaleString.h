#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The titles of the standard buttons, which need no string table: Korean while the device is set to Korean, and
/// English otherwise.
class QXLocaleString : public QXObject {
    QX_CLASS(QXLocaleString, QXObject)
    QX_SINGLETON(QXLocaleString)

public:
    std::string buttonDone() const;
    std::string buttonCancel() const;
    std::string buttonBack() const;
};

}  // namespace qorvex
