#pragma once

#include <string_view>

#include "community/Namespace.h"
#include "service/ui/widgets/ZRCButton.h"

namespace community {

/// The square button at the right end of a row. It lets touches through, so that a drag on it scrolls the table.
class RowMenuButton : public ZRCButton {
    QX_CLASS(RowMenuButton, ZRCButton)

public:
    using Super::init;
    RowMenuButton* init(Size rowSize, std::string_view iconFile, float iconScale);
};

}  // namespace community
