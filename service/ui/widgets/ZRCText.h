#pragma once

#include "qorvex/ui/text/QVText.h"
#include "service/Namespace.h"

namespace service {

/// A label that starts in the theme's text colour.
class ZRCText : public QVText {
    QX_CLASS(ZRCText, QVText)

public:
    ZRCText();

    using Super::init;
    ZRCText* init(const Rect& frame) override;
};

}  // namespace service
