#pragma once

#include <optional>
#include <string>
#include <vector>

#include "community/Namespace.h"
#include "qorvex/ui/QVLayer.h"
#include "service/ui/widgets/ZRCSegmentedControl.h"

namespace community {

/// The strip under the navigation bar that chooses what a screen lists.
///
/// Its control reports the first segment as it enters the scene, so store the strip and add the target before that.
class SegmentStrip : public QVLayer {
    QX_CLASS(SegmentStrip, QVLayer)

public:
    struct Segment {
        std::string title;
        int value;
    };

    using Super::init;
    /// Lies along the top of `area`.
    SegmentStrip* init(const Rect& area, const std::vector<Segment>& segments,
                       ZRCSegmentedControlType type = ZRCSegmentedControlType::Normal);

    ZRCSegmentedControl* getControl() const { return control_; }
    /// Nothing until the strip has been shown.
    std::optional<int> selectedValue() const;

private:
    RefPtr<ZRCSegmentedControl> control_;
};

}  // namespace community
