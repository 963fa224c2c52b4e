#pragma once

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

/// A plain layer with a kind of its own. It recognises nothing: that is the work of `Gestures`.
class QXGestureRecognizer : public QVLayer {
    QX_CLASS(QXGestureRecognizer, QVLayer)
};

}  // namespace qorvex
