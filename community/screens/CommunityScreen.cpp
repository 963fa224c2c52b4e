/*
 * Gives the community's screens their common parts: the table and its rows, bar items, drop-down
 * menus, the cover during a write, the failure text and the place picker. Callbacks that can
 * outlive a screen hold it weakly and do nothing once it has gone. Appearing and disappearing set
 * a flag that, with the top of the stack, decides whether a push goes through. `makeTable` has to
 * come first, since rows are taken from its table and a failure is placed by that table's frame
 * and order.
 */
#include "community/screens/CommunityScreen.h"

#include "community/data/ZRNLocalString.h"
#include "community/data/ZRNNotice.h"
#include "community/data/records/ZRNItemData.h"
#include "community/screens/root/ZRNPlusNativationController.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/location/QVLocationSelectLayerController.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/tables/ZRCMenuCell.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCDataEmptyLayer.h"

namespace community {
namespace {

constexpr float designRowHeight = 44;
constexpr float textIndent = 12;
// One below the write cover, which is added at the frontmost order and so lies over an open menu
// as well.
constexpr int menuZOrder = frontmostZOrder - 1;
constexpr int menuDepthAboveScreen = 2;
constexpr char closeIcon[] = "zentrib/service/icon/down.png";

/// It stays on the bar until another screen replaces it, which may be after the one that put it there has gone.
class CloseButton : public ZRCButton {
public:
    // The button is its own target and holds the controller weakly, so it needs nothing from the
    // screen that put it on the bar.
    CloseButton(const Rect& frame, QVLayerController* dismissed) : dismissed_(dismissed) {
        ZRCButton::init(frame, ZRCButtonType::Navigation, ZRCButtonStyle::Filled);
        setImage(QXImage::Create()->init(closeIcon));
        addTarget(this, &CloseButton::close);
    }

private:
    void close(Ref*) {
        if (const auto controller = dismissed_.lock()) controller->dismissLayerController();
    }

    WeakRef<QVLayerController> dismissed_;
};

/// It lies over a screen with a write under way. Of the touches on the screen and its bar, it lets only those on the
/// way back through: the bar's left item, or its back button while that stands in the item's place.
class WriteCover : public QVLayer {
public:
    explicit WriteCover(QVLayerController* screen) : screen_(screen) {}

    void layerDidAdd() override {
        // Offered every touch before the screen's controls, menus and sheets, whatever their depths.
        setCoversTouches(true);
        // A touch that `onTouchBegan` claims goes no further; one that it declines passes on to
        // the layers beneath.
        setSwallowsTouches(true);
        listenForTouches();
    }

    // True claims the touch and so blocks it. False lets it through: when the screen has gone,
    // when the cover is not on screen, outside the area, and on the way back.
    bool onTouchBegan(Touch* touch) override {
        const auto screen = screen_.lock();
        if (!screen || !isOnScreen()) return false;
        QVNavigationController* navigation = screen->getNavigationController();
        // The navigation controller's layer takes in the bar as well as the screen. Without a
        // stack there is no bar, and the screen's own layer is the whole area.
        const QVLayer* area = navigation ? navigation->getLayer() : screen->getLayer();
        if (!area->isTouchInside(touch)) return false;
        return !(navigation && isOnWayBack(*navigation, touch));
    }

private:
    static bool isOnWayBack(QVNavigationController& navigation, const Touch* touch) {
        QVNavigationBar* bar = navigation.getNavigationBar();
        // The bar makes its back button once a second screen is stacked.
        QVLayer* back = navigation.getLayerControllers()->count() > 1 ? bar->getBackButton() : nullptr;
        for (const QVLayer* item : {bar->getLeftLayer(), back}) {
            // An item that is not on screen is skipped, so its place on the bar does not become a
            // gap in the cover.
            if (item && item->isOnScreen() && item->isTouchInside(touch)) return true;
        }
        return false;
    }

    WeakRef<QVLayerController> screen_;
};

QVTableLayerCell* menuCell(QVMenu* menu, QVTableLayer* table, const char* identifier, const std::string& label) {
    QVTableLayerCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = ZRCMenuCell::Create()->init(menu, identifier);
    // Set for parked and new cells alike, because a parked one still bears the label of the row it
    // showed before.
    cell->getTextLayer()->setText(label);
    return cell;
}

}  // namespace

CommunityScreen::~CommunityScreen() {
    // A row that is handling a touch keeps the table alive a little longer.
    if (!tableLayer_) return;
    // The screen is both data source and delegate, so a table that outlived it with these still
    // set would call into a destroyed object.
    tableLayer_->setDataSource(nullptr);
    tableLayer_->delegate = nullptr;
}

void CommunityScreen::layerDidAppear(QXContext*) {
    hasLeft_ = false;
    // The bar belongs to the whole stack and may still show another screen's title and item, so
    // both are set at every appearance.
    setNavigationBarTitle(getTitle());
    updateRightBarLayer();
}

void CommunityScreen::layerWillDisappear(QXContext*) {
    hasLeft_ = true;
}

bool CommunityScreen::isAway() const {
    // A screen that is covered while it slides in appears after it was told to disappear.
    const auto* navigation = getNavigationController();
    // For a screen covered while it slides in, the late appearance clears the flag, and only the
    // second test still reports it as away. Without a navigation controller the flag alone
    // decides.
    return hasLeft_ || (navigation && navigation->getTopLayerController() != this);
}

float CommunityScreen::rowHeight() {
    return designRowHeight * QXDevice::baseScale;
}

QVTableLayer* CommunityScreen::makeTable(const Rect& frame) {
    tableLayer_ = QVTableLayer::Create()->init(frame);
    tableLayer_->setDataSource(this);
    tableLayer_->delegate = this;
    tableLayer_->setSeparatorColor(ZRCThemeManager::getColor("separator"));
    return tableLayer_;
}

Rect CommunityScreen::frameBetweenBars() {
    const Size size = getLayerSize();
    const float barHeight = navigationBarHeight();
    // In a layer of 320 by 480 with a bar of 44, the frame starts at 44 and is 392 high.
    return {0, barHeight, size.width, size.height - 2 * barHeight};
}

QVTableLayerCell* CommunityScreen::dequeueTextCell() {
    // A parked row keeps its old text, so the caller sets the label whichever kind it gets.
    if (auto* parked = tableLayer_->dequeueReusableCellWithIdentifier(cellIdentifier)) return parked;

    auto* cell = QVTableLayerCell::Create()->init(cellIdentifier);
    QVText* label = cell->getTextLayer();
    label->setTextEdgeInsets({.left = textIndent * QXDevice::baseScale});
    label->setFrame({0, 0, tableLayer_->getWidth(), rowHeight()});
    label->setTextColor(ZRCThemeManager::getColor("text"));
    return cell;
}

std::optional<size_t> CommunityScreen::rowOf(const QXIndexPath* path, size_t rowCount) {
    // With three rows, 0 to 2 pass and 3 does not. This catches a path that was made before the
    // list became shorter.
    if (!path || path->row >= rowCount) return std::nullopt;
    return path->row;
}

std::optional<size_t> CommunityScreen::rowOfControl(Ref* control, size_t rowCount) {
    const auto* layer = kindCast<QVLayer>(control);
    // A control that is no layer, or that carries something other than an index path, becomes a
    // null path and so has no row.
    return rowOf(layer ? kindCast<QXIndexPath>(layer->getUserObject()) : nullptr, rowCount);
}

ZRCButton* CommunityScreen::makeButton(const Rect& frame, int tag, const std::string& title) {
    auto* button = ZRCButton::Create()->init(frame);
    // These buttons all call the same method, and the tag is what sets one apart from another.
    button->setTag(tag);
    button->setText(title);
    button->addTarget(this, &CommunityScreen::buttonTapped);
    return button;
}

void CommunityScreen::showCloseButton(QVLayerController* dismissed) {
    if (auto* navigation = getNavigationController()) {
        navigation->getNavigationBar()->setLeftLayer(makeRef<CloseButton>(barButtonFrame(), dismissed));
    }
}

Rect CommunityScreen::barButtonFrame() const {
    return {0, 0, navigationBarHeight(), navigationBarHeight()};
}

void CommunityScreen::setRightBarLayer(QVLayer* layer) {
    if (auto* navigation = getNavigationController()) navigation->getNavigationBar()->setRightLayer(layer);
}

void CommunityScreen::showGlobalMenu() {
    if (auto* root = kindCast<ZRNPlusNativationController>(getNavigationController())) root->showGlobalMenu();
}

void CommunityScreen::hideGlobalMenu() {
    if (auto* root = kindCast<ZRNPlusNativationController>(getNavigationController())) root->hideGlobalMenu();
}

void CommunityScreen::setWriting(bool writing) {
    // A second call with true would otherwise replace the pointer to a cover that is still on the
    // layer, and nothing could then take that first cover away.
    if (writing == isWriting()) return;
    if (!writing) {
        // The layer holds the cover too, so clearing the pointer alone would leave it there, still
        // taking touches.
        writeCover_->removeFromParent();
        writeCover_ = nullptr;
        return;
    }
    QVLayer* layer = getLayer();
    writeCover_ = makeRef<WriteCover>(this);
    layer->addChild(writeCover_, frontmostZOrder);
}

void CommunityScreen::push(QVLayerController* screen) {
    auto* navigation = getNavigationController();
    // The first push puts another screen on top, so `isAway` is true by the time a second tap
    // arrives.
    if (navigation && !isAway()) navigation->pushLayerController(screen, true);
}

void CommunityScreen::toggleMenu(int tag, std::vector<MenuRow> rows, MenuHandler handler) {
    QVLayer* host = getLayer();
    // The tag is the only thing by which an open menu is found again, so two menus of one screen
    // need different tags.
    if (auto* open = kindCast<QVMenu>(host->getChildByTag(tag))) return open->dismiss();

    QVMenu::Items values;
    // Gathered before `rows` is moved into the cell callback. Both lists keep the same order, so
    // one row number finds the label in one and the value in the other.
    for (const MenuRow& row : rows) values.push_back(row.value);

    auto* menu = QVMenu::Create();
    menu->setRowHeight(rowHeight());
    menu->setLocalZOrder(menuZOrder);
    // Drawing order and touch order are set separately: the line above places the menu for
    // drawing, this one puts it ahead of the screen's own layer for touches.
    menu->setTouchDepth(host->getTouchDepth() + menuDepthAboveScreen);
    menu->setContainerOffset({0, navigationBarHeight()});
    menu->setTag(tag);
    menu->showInLayer(
        host, std::move(values),
        [rows = std::move(rows)](QVMenu* menu, QVTableLayer* table, long row) {
            // The callback owns the rows, because the table asks for cells after `toggleMenu` has
            // returned.
            return menuCell(menu, table, cellIdentifier, rows[row].label);
        },
        [self = WeakRef(this), handler = std::move(handler)](QVMenu* menu, long row) {
            // The rows still take taps while the menu slides away.
            const auto screen = self.lock();
            if (screen && menu->isShowing()) handler(menu, menu->getItems()[row]);
        });
}

void CommunityScreen::toggleCategoryMenu(int tag, std::function<void(const std::string&)> handler) {
    std::vector<MenuRow> rows;
    for (const std::string& key : ZRNItemData::itemCategoryList()) {
        // The key travels as the row's value and only its display text is shown, so the handler
        // receives the key itself.
        rows.push_back({QXValue::Create()->init(key), ZRNItemData::itemCategoryString(key)});
    }
    toggleMenu(tag, std::move(rows), [handler = std::move(handler)](QVMenu* menu, Ref* key) {
        // The cast holds because each value in this menu was made as a `QXValue` in the loop
        // above.
        handler(static_cast<QXValue*>(key)->asString());
        menu->dismiss();
    });
}

void CommunityScreen::showListFailure(const QXError* error) {
    // A list that a new store answers is empty though the player kept sets: told once, by the first list that reads.
    if (QXFirebaseFirestore::takeUntoldSetAside()) showNotice(ZRNLocalString::MESSAGE_store_set_aside());
    // The earlier text goes at every outcome, success or error, so there is at most one on the
    // layer and it belongs to the latest answer.
    if (const auto shown = std::exchange(listFailure_, nullptr)) shown->removeFromParent();
    if (!error || !tableLayer_) return;
    const std::string reason = ZRNLocalString::MESSAGE_list_failed(error->code());
    listFailure_ = ZRCDataEmptyLayer::Create()->init(ZRCDataEmptyLayerIcon::Failure, reason, tableLayer_->getFrame());
    listFailure_->setTextColor(ZRCThemeManager::getColor("text"));
    // Below the table, whose header stays in reach, as the placeholder of an empty list does.
    getLayer()->addChild(listFailure_, tableLayer_->getLocalZOrder() - 1);
}

void CommunityScreen::pickPlace(std::function<void(QXLocationCoordinate2D)> handler) {
    const auto report = [self = WeakRef(this), handler = std::move(handler)](QVLocationSelectLayerController* picker) {
        const auto screen = self.lock();
        // The picker may report without a location, in which case the handler is not called.
        if (screen && picker->getLocation()) handler(picker->getLocation()->getCoordinate());
    };
    // An error from the picker is dropped by the empty callback.
    QVLocationSelectLayerController::Create()->init(report, [](QXError*) {})->show();
}

}  // namespace community
