#pragma once

#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace qorvex {

/// Whether the app may ask for a place.
class QXPermission : public QXObject, public QXObjectNative {
    QX_KIND(QXPermission, QXObject)
    QX_SINGLETON(QXPermission)

public:
    QXPermission();

    bool isLocationEnabled();
    /// Does nothing on this platform.
    void requestLocation() {}

    /// Tells the user that no location can be read, and returns at once.
    void showAlertUnableLocation();
};

}  // namespace qorvex
