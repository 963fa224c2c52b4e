#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "community/Namespace.h"
#include "qorvex/runtime/location/QXLocationCoordinate2D.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace qorvex {
class QVMenu;
class QXError;
}  // namespace qorvex
namespace service {
class ZRCButton;
class ZRCDataEmptyLayer;
}  // namespace service

namespace community {

/// What every community screen is: one table under a navigation bar, with drop-down menus and notices.
///
/// A screen that is popped while it slides in still appears, without a navigation controller. Whatever here needs the
/// stack or its bar then does nothing.
class CommunityScreen : public QVLayerController, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_KIND(CommunityScreen, QVLayerController)

public:
    ~CommunityScreen() override;

    /// Null until the layer has loaded.
    QVTableLayer* getTableLayer() const { return tableLayer_; }

    /// Puts the screen's title and its right item on the bar.
    void layerDidAppear(QXContext* context) override;
    void layerWillDisappear(QXContext* context) override;

    float tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) override { return rowHeight(); }

protected:
    struct MenuRow {
        /// What the menu keeps as the row's item.
        RefPtr<Ref> value;
        std::string label;
    };
    /// It is called only while the screen lives and the menu is open, and closes the menu itself.
    using MenuHandler = std::function<void(QVMenu* menu, Ref* value)>;

    static constexpr char cellIdentifier[] = "cell";

    /// In points, for tables and menus alike.
    static float rowHeight();

    /// Makes the screen's table, with the theme's separators. The caller adds it to the layer.
    QVTableLayer* makeTable(const Rect& frame);
    /// The layer, less the bar at its top and a strip as high at its bottom.
    Rect frameBetweenBars();
    /// A parked row, or else a new one whose label fills it in the theme's text colour.
    QVTableLayerCell* dequeueTextCell();

    /// The path's row; nothing for a null path, or for one beyond `rowCount`.
    static std::optional<size_t> rowOf(const QXIndexPath* path, size_t rowCount);
    /// The same for a control that carries its row's index path as user object.
    static std::optional<size_t> rowOfControl(Ref* control, size_t rowCount);

    /// A themed button that calls `buttonTapped`. The caller adds it.
    ZRCButton* makeButton(const Rect& frame, int tag, const std::string& title = {});
    template <TagEnum Tag>
    ZRCButton* makeButton(const Rect& frame, Tag tag, const std::string& title = {}) {
        return makeButton(frame, static_cast<int>(tag), title);
    }

    /// Puts a button at the left of the bar that calls `dismissLayerController` on `dismissed`.
    void showCloseButton(QVLayerController* dismissed);
    /// A square as high as the bar.
    Rect barButtonFrame() const;
    /// Called at each appearance. Unless it is overridden, it takes the bar's right item away.
    virtual void updateRightBarLayer() { setRightBarLayer(nullptr); }
    void setRightBarLayer(QVLayer* layer);
    /// Both need the community's own navigation root, and do nothing in any other stack.
    void showGlobalMenu();
    void hideGlobalMenu();

    /// From the moment the screen starts to slide away until it is back. Its controls still take taps meanwhile.
    bool isAway() const;

    /// While a write is under way, the screen takes no input but the way back: a cover then takes every touch on the
    /// screen, on its bar and on its open menus, except those on the bar's way back. A write sets it when it is sent
    /// and clears it when the store answers.
    void setWriting(bool writing);
    bool isWriting() const { return writeCover_ != nullptr; }

    /// Animated. It does nothing while the screen is away, so a double tap opens one screen.
    void push(QVLayerController* screen);

    /// Drops a menu from under the bar, or closes the one with this tag if it is open.
    void toggleMenu(int tag, std::vector<MenuRow> rows, MenuHandler handler);
    /// The same with the categories of sets, and it closes at a choice.
    void toggleCategoryMenu(int tag, std::function<void(const std::string& key)> handler);

    /// Every list of the community passes here with the outcome of each request: an error shows why the list could not
    /// be read, under the table's header and in place of its rows, so that a failure never looks like an empty list; a
    /// null error takes that away.
    void showListFailure(const QXError* error);

    /// Shows the place picker. `handler` is called only if a place is picked while the screen lives.
    void pickPlace(std::function<void(QXLocationCoordinate2D)> handler);

private:
    RefPtr<QVTableLayer> tableLayer_;
    RefPtr<QVLayer> writeCover_;
    RefPtr<ZRCDataEmptyLayer> listFailure_;
    bool hasLeft_ = false;
};

}  // namespace community
