#pragma once

#include "community/screens/lists/CloudListScreen.h"

namespace community {

/// The newest shared sets in the device's language.
class ZRNItemFeedLayerController : public CloudListScreen {
    QX_CLASS(ZRNItemFeedLayerController, CloudListScreen)

public:
    using Super::init;
    virtual ZRNItemFeedLayerController* init(Completion completion);

private:
    void requestRows(ZRNRecordListBlock callback) override;
    std::string rowText(ZRCData& record) const override;
};

}  // namespace community
