#pragma once

#include <functional>
#include <string>
#include <vector>

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/core/server/RunningRequest.h"

namespace qorvex {
class QVButton;
class QXError;
}  // namespace qorvex

namespace service {

class ZRCAddressKlidApiData;
class ZRCTextField;

/// Looks up postal addresses in the public road-name address service, whose host and key are the settings under
/// "service.address_search". Present it inside a navigation controller: its title and close button go into that bar.
class ZRCAddressApiLayerController : public QVLayerController,
                                     public QVTableLayerDataSource,
                                     public QVTableLayerDelegate {
    QX_CLASS(ZRCAddressApiLayerController, QVLayerController)

public:
    using SuccessCallback = std::function<void(ZRCAddressApiLayerController*)>;
    using FailureCallback = std::function<void(QXError*)>;

    ZRCAddressApiLayerController();
    ~ZRCAddressApiLayerController() override;

    using Super::init;
    /// `onSuccess` runs at a pick, just before the screen closes. `onFailure` is only stored: a search that fails
    /// leaves the list empty.
    virtual ZRCAddressApiLayerController* init(SuccessCallback onSuccess, FailureCallback onFailure);

    /// A copy of the match; null until a pick. Retain it to keep it longer than the screen.
    ZRCAddressKlidApiData* getChosenAddress() const { return chosenAddress_; }

    /// Empties the list, and cancels a search that is still running.
    void searchAddress(const std::string& keyword);
    bool isLoading() const { return search_.isRunning(); }

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;
    void layerDidDisappear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    void addSearchBar();
    void addTable();
    QVButton* makeCloseButton();
    QVTableLayerCell* makeRow(Size size);

    void searchTypedKeyword();
    void searchDidAnswer(const Value& reply);
    void showMatches(const ValueVector& matches);
    void choose(const QXIndexPath* path);

    SuccessCallback onSuccess_;
    FailureCallback onFailure_;
    std::vector<RefPtr<ZRCAddressKlidApiData>> results_;
    RefPtr<ZRCAddressKlidApiData> chosenAddress_;
    RefPtr<ZRCTextField> keywordField_;
    RefPtr<QVTableLayer> table_;
    RefPtr<QVButton> closeButton_;
    RunningRequest search_;
};

}  // namespace service
