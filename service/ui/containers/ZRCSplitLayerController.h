#pragma once

#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/screens/tables/QVTableLayer.h"
#include "service/Namespace.h"

namespace qorvex {
class QVButton;
}

namespace service {

class ZRCButton;
class ZRCNavigationBar;

/// A menu beside a navigation stack. In the wide screen mode the menu takes the left quarter; on a phone it is a drawer
/// that a button in the stack's bar opens. A split controller may be pushed onto another one's stack.
///
/// The two flags and the menu are read when the layer loads. A subclass then fills the stack, and overrides
/// `tableLayerDidSelectRowAtIndexPath` to give the rows a meaning.
class ZRCSplitLayerController : public QVLayerController,
                                public QVNavigationControllerDelegate,
                                public QVTableLayerDataSource,
                                public QVTableLayerDelegate {
    QX_CLASS(ZRCSplitLayerController, QVLayerController)

public:
    /// The tag of a button that takes this screen off its own navigation controller.
    enum class Tag { Back = 100 };

    ZRCSplitLayerController();
    ~ZRCSplitLayerController() override;

    /// Whether the controller has a top bar of its own, and keeps its content below it.
    virtual bool isRootLayer() const { return rootLayer_; }
    virtual void setRootLayer(bool rootLayer) { rootLayer_ = rootLayer; }

    /// Whether there is a menu.
    virtual bool isLeftNavigation() const { return leftNavigation_; }
    virtual void setLeftNavigation(bool leftNavigation) { leftNavigation_ = leftNavigation; }

    /// For the owner to fill: one array of `QXString` titles for each section.
    QXArray* getMenuItems() const { return menuItems_; }

    // Null until the layer has loaded. A screen that is shown without animation keeps its own size, so give it the
    // stack's.
    QVNavigationController* getRightNavigationController() const { return rightNavigationController_; }
    QVTableLayer* getLeftTable() const { return leftTable_; }

    /// The shares of the wide layout, whatever the mode.
    float leftWidth();
    float rightWidth();

    /// Opens or closes the drawer, if there is one.
    void leftMenuButtonTapped(Ref* sender);

    void layerDidLoad() override;
    void buttonTapped(Ref* sender) override;

    long numberOfSectionsInTableLayer(QVTableLayer* table) override;
    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    /// Closes the drawer.
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

    void navigationControllerWillShowLayerController(QVNavigationController* stack, QVLayerController* controller,
                                                     QXAnimated animated) override;
    void navigationControllerAnimationController(QVNavigationController* stack,
                                                 QVNavigationControllerOperation operation, QVLayerController* newTop,
                                                 QVLayerController* oldTop) override;

private:
    void layOutWide();
    void layOutForPhone();
    void addLeftBar(float width);
    void addMenu(const Rect& frame);
    void makeRightStack(const Rect& frame, ZRCNavigationBar* bar);
    void addDrawerButtons();

    ZRCSplitLayerController* outerController() const;
    void makeRoomForNested(Size nestedSize);
    void placeRightBar(const Rect& frame);
    void restoreRightBar();
    void updateLeftBar(QVLayerController* top);

    QXArray* menuSection(long section) const;

    bool rootLayer_ = true;
    bool leftNavigation_ = true;
    float subNavigationBarHeight_;
    RefPtr<QXArray> menuItems_;
    /// What the phone layout was made for. A slide may resize the layer later, which moves none of its parts.
    Size builtSize_;

    RefPtr<ZRCNavigationBar> leftBar_;
    RefPtr<QVTableLayer> leftTable_;
    RefPtr<QVNavigationController> rightNavigationController_;
    RefPtr<ZRCNavigationBar> rightBar_;
    RefPtr<ZRCButton> menuButton_;
    RefPtr<QVButton> shieldButton_;
};

}  // namespace service
