#pragma once

#include "community/screens/lists/CloudListScreen.h"

namespace community {

/// The share codes that were used most this month. A row holds only the counter, so opening it downloads the set.
class ZRNItemPopularLayerController : public CloudListScreen {
    QX_CLASS(ZRNItemPopularLayerController, CloudListScreen)

public:
    ~ZRNItemPopularLayerController() override;

    using Super::init;
    /// The year and the month are for the header alone: the counters are always the current month's.
    virtual ZRNItemPopularLayerController* init(Completion completion, int year, int month);

private:
    QVLayer* makeHeader(float width) const override;
    void requestRows(ZRNRecordListBlock callback) override;
    std::string rowText(ZRCData& record) const override;
    void openRow(ZRCData& record) override;

    void downloadDidFinish(ZRNItemData* set);
    void endDownload();

    int year_ = -1;
    int month_ = -1;
    /// The share code being downloaded, for as long as this screen keeps the busy overlay up.
    std::optional<std::string> awaitedCode_;
};

}  // namespace community
