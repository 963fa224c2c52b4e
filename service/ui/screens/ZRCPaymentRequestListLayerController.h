#pragma once

#include "qorvex/screens/QVLayerController.h"
#include "service/Namespace.h"

namespace service {

/// An empty screen, on which its creator places a `ZRCPaymentRequestListLayer` for the owner that it has in mind.
class ZRCPaymentRequestListLayerController : public QVLayerController {
    QX_CLASS(ZRCPaymentRequestListLayerController, QVLayerController)
};

}  // namespace service
