#pragma once

#include <string_view>

#include "service/ui/widgets/ZRCButton.h"

namespace service {

/// A button that starts a request. While it is disabled, a spinner takes the place of its title.
class ZRCNetworkButton : public ZRCButton {
    QX_CLASS(ZRCNetworkButton, ZRCButton)

public:
    using Super::init;
    ZRCNetworkButton* init(const Rect& frame, ZRCButtonType type, ZRCButtonStyle style) override;
    ZRCNetworkButton* init(std::string_view title) override;

    void setEnabled(bool enabled) override;
    void setNeedsDisplay(bool flag) override;
};

}  // namespace service
