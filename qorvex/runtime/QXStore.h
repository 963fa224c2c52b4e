#pragma once

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Opens this app's own page in the store.
class QXStore : public QXObject {
    QX_KIND(QXStore, QXObject)
    QX_SINGLETON(QXStore)

public:
    bool appStoreOpen();
    /// Reviews are written on the same page.
    bool appStoreReviewOpen() { return appStoreOpen(); }
};

}  // namespace qorvex
