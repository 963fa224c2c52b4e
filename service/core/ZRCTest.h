#pragma once

#include "qorvex/runtime/QXTest.h"
#include "service/Namespace.h"

namespace service {

/// The place for the service layer's test hook, which has nothing to do.
class ZRCTest : public QXTest {
    QX_CLASS(ZRCTest, QXTest)
};

}  // namespace service
