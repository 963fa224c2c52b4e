#pragma once

#include "qorvex/ui/QVLayer.h"

namespace qorvex {

/// A section header that is told when it sticks to the top of its table. Any other layer does as a header too.
class QVTableLayerSectionHeader : public QVLayer {
    QX_CLASS(QVTableLayerSectionHeader, QVLayer)

public:
    virtual bool isPinnedToViewport() const { return pinnedToViewport_; }

    /// The redraw comes before the change.
    virtual void setPinnedToViewport(bool pinned) {
        if (pinned != pinnedToViewport_) setNeedsDisplay(true);
        pinnedToViewport_ = pinned;
    }

    void headerWillBecomePinned() { setNeedsDisplay(true); }
    void headerWillBecomeUnpinned() { setNeedsDisplay(true); }

private:
    bool pinnedToViewport_ = false;
};

}  // namespace qorvex
