#pragma once

#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/Namespace.h"

namespace qorvex {
class QXArray;
class QXString;
}  // namespace qorvex

namespace service {

class ZRCNavigationBar;

/// A table on the left quarter and a navigation stack on the rest, each under a bar of its own, in either screen mode.
/// The rows and headers come with white, empty labels for a subclass to fill; a header's is its user data.
class ZRCSplitDetailLayerController : public QVLayerController,
                                      public QVTableLayerDataSource,
                                      public QVTableLayerDelegate {
    QX_CLASS(ZRCSplitDetailLayerController, QVLayerController)

public:
    /// The tag of a button that takes this screen off its own navigation controller.
    enum class Tag { Back = 100 };

    ZRCSplitDetailLayerController();

    /// For the owner to fill before the layer loads: one array for each section, with one entry for each row.
    QXArray* getSections() const { return sections_; }

    /// Made when the layer loads. The setter only stores another one.
    virtual QVNavigationController* getRightNavigationController() const { return rightNavigationController_; }
    virtual void setRightNavigationController(QVNavigationController* stack);

    /// Both do nothing before the layer has loaded.
    void setLeftTitle(const QXString* title);
    void setRightTitle(const QXString* title);

    void buttonClicked(Ref* sender);
    void layerDidLoad() override;

    long numberOfSectionsInTableLayer(QVTableLayer* table) override;
    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    void addLeftPane(Size size);
    void addRightPane(const Rect& frame);

    RefPtr<QXArray> sections_;
    RefPtr<ZRCNavigationBar> leftBar_;
    RefPtr<QVNavigationController> rightNavigationController_;
};

}  // namespace service
