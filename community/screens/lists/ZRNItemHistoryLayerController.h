#pragma once

#include "community/screens/lists/CodeListScreen.h"

namespace community {

class SegmentStrip;

/// The download, upload and popular histories that are kept on the device. The hosting app names the three segments,
/// through `ZRNLocalString::setUserString`.
class ZRNItemHistoryLayerController : public CodeListScreen {
    QX_CLASS(ZRNItemHistoryLayerController, CodeListScreen)

public:
    ZRNItemHistoryLayerController();

    using Super::init;
    virtual ZRNItemHistoryLayerController* init(Completion completion);

    void layerDidLoad() override;

    /// Reads the chosen history again.
    void updateData();
    void onSegmentedControl(Ref* /*sender*/) { updateData(); }

    /// Does nothing.
    void removeAllSaveData() {}

private:
    std::string rowText(ZRCData& record) const override;

    RefPtr<SegmentStrip> segments_;
};

}  // namespace community
