#pragma once

#include <optional>
#include <string>
#include <vector>

#include "community/Namespace.h"
#include "qorvex/ui/QVLayer.h"

namespace service {
class ZRCSegmentedControl;
}

namespace community {

/// The strip under the navigation bar that chooses which list a screen shows.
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
    SegmentStrip* init(const Rect& area, const std::vector<Segment>& segments);

    ZRCSegmentedControl* getControl() const { return control_; }
    /// Nothing until the strip has been shown.
    std::optional<int> selectedValue() const;

private:
    RefPtr<ZRCSegmentedControl> control_;
};

}  // namespace community
