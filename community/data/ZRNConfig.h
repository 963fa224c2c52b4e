#pragma once

#include "community/Namespace.h"
#include "qorvex/foundation/QXObject.h"

namespace community {

/// The community's start-up.
class ZRNConfig : public QXObject {
    QX_KIND(ZRNConfig, QXObject)
    QX_SINGLETON(ZRNConfig)

public:
    /// Once at launch, after the service code is set: makes the Firebase app of that code, if it has one, prepares
    /// sign-in, analytics and the database with it, and starts the ads.
    void preparePlusService();
};

}  // namespace community
