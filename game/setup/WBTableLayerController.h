#pragma once

#include "game/setup/InGameItemData.h"
#include "game/storage/SavedList.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/screens/tables/QVTableLayer.h"

namespace qorvex {
class QVTextField;
class QXString;
}  // namespace qorvex

namespace game {

enum class WBTableLayerType { NotSet = -1, Penalty = 0, Player = 1 };

/// An editor for one list of its own, "player.plist" or "penalty.plist", apart from the set-up screen's slots.
/// Every change is saved at once, and a title cannot be added twice.
class WBTableLayerController : public QVLayerController, public QVTableLayerDataSource, public QVTableLayerDelegate {
    QX_CLASS(WBTableLayerController, QVLayerController)

public:
    /// Comes before the layer loads.
    virtual WBTableLayerController* initWithType(WBTableLayerType type);

    QXString* _itemFileName() const;
    void reloadTableData();
    bool existTitle(const QXString* title) const;

    /// Rewrites the file with the newest entries first. False when it has none, or cannot be written.
    bool sortingTableData();
    /// Negative when `first` is the newer.
    static int compare(InGameItemData* first, InGameItemData* second);

    void _updateIndexCount();
    void _sortItems() {}
    void _unselectedAll() {}

    void layerDidLoad() override;
    void buttonClicked(Ref* sender);
    void stepperValueChanged(Ref* sender);

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    bool editsPlayers() const { return type_ != WBTableLayerType::Penalty; }
    SavedList file() const;
    std::string prompt() const;

    QVLayer* makeEntryBar(float width);
    void addBackground(const Rect& frame);
    void buildRow(QVTableLayerCell* row, float width);

    void addEntry();
    void toggleEntries(const std::string& title);
    void removeEntries(const std::string& title);

    WBTableLayerType type_ = WBTableLayerType::NotSet;
    InGameItemList items_;
    QVTableLayer* table_ = nullptr;
    QVTextField* textField_ = nullptr;
    RefPtr<QVText> countLabel_;
};

}  // namespace game
