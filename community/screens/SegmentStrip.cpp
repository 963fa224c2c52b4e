/*
 * Lays a segmented control along the upper edge of an area and gives each segment an int, which is
 * read back from whichever segment is selected.
 */
#include "community/screens/SegmentStrip.h"

#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDevice.h"
#include "service/ui/widgets/ZRCSegmentedData.h"

namespace community {
namespace {

constexpr float stripHeight = 40;

}  // namespace

SegmentStrip* SegmentStrip::init(const Rect& area, const std::vector<Segment>& segments, ZRCSegmentedControlType type) {
    const float height = stripHeight * QXDevice::baseScale;
    // The y axis points up: at scale 1, an area reaching up to 480 gives a strip from 440 to 480.
    // The frame must be set before `getBounds` sizes the control below.
    init(Rect{area.minX(), area.maxY() - height, area.size.width, height});

    ZRCSegmentedControl::Items items;
    for (const auto& [title, value] : segments) {
        items.emplace_back(ZRCSegmentedData::Create()->init(title, QXValue::Create()->init(value)));
    }
    control_ = ZRCSegmentedControl::Create()->init(getBounds(), items, type, ZRCSegmentedControlStyle::Filled);
    addChild(control_);
    return this;
}

std::optional<int> SegmentStrip::selectedValue() const {
    const ZRCSegmentedData* segment = control_->getSelectedData();
    const auto* value = segment ? kindCast<QXValue>(segment->getObject()) : nullptr;
    return value ? std::optional(value->asInt()) : std::nullopt;
}

}  // namespace community
