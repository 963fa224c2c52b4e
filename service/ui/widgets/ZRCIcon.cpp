#include "service/ui/widgets/ZRCIcon.h"

#include "qorvex/foundation/values/QXImage.h"

namespace service {

namespace {

// The file has always been spelled this way.
constexpr char disclosureIndicatorFile[] = "zentrib/service/icon/discolsure_indicator.png";

}  // namespace

ZRCIcon* ZRCIcon::init(const Rect& frame, ZRCIconType type) {
    Super::init(frame);
    if (type == ZRCIconType::DisclosureIndicator) setImage(QXImage::Create()->init(disclosureIndicatorFile));
    return this;
}

}  // namespace service
