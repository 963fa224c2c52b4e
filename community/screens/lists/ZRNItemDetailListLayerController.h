#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "community/data/records/ZRNItemData.h"
#include "community/screens/CommunityScreen.h"
#include "qorvex/ui/text/QVTextField.h"

namespace community {

class SegmentStrip;

enum class InGameItemListLayerControllerType : int32_t {
    None = -1,
    /// One's own set, which can be edited.
    Owner = 0,
    OtherUser = 1,
    /// A shared set, which can be handed back to the opener or shared as a card.
    Viewing = 2,
};

/// The entry-list editor: a set's title and its game list. In one app of the family, whose games have players and
/// prizes, a pair of segments switches between the game list and the sub list.
///
/// Every edit goes straight into the opener's record. The buttons for loading by code and for following, and the rows
/// of the share menu, have no action.
class ZRNItemDetailListLayerController : public CommunityScreen, public QVTextFieldDelegate {
    QX_CLASS(ZRNItemDetailListLayerController, CommunityScreen)

public:
    using Type = InGameItemListLayerControllerType;
    using Completion = std::function<void(ZRNItemData*)>;

    ZRNItemDetailListLayerController();
    ~ZRNItemDetailListLayerController() override;

    using Super::init;
    /// Another user's list is titled with the user's code; the opener titles the others. A null set counts as empty.
    virtual ZRNItemDetailListLayerController* init(Type type, ZRNItemData* set, Completion completion);

    /// What the menu's row for saving calls. It does nothing here.
    virtual void uploadGameItemData() {}

    /// Reads the entries from the set again. The owner's game list is never left empty: it gets one blank entry.
    /// The flag means nothing.
    void updateData(bool flag = false);
    void onSegmentedControl(Ref* /*sender*/) { updateData(); }
    /// Opens the share menu, or closes whichever menu is open.
    void onShare();

    void layerDidLoad() override;
    void buttonTapped(Ref* sender) override;

    bool textFieldDidChangeInputText(QVTextField* field, const std::string& text) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer*, long) override { return std::ssize(entries_); }
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    enum class Tag;
    enum class Command;
    struct EntryList;

    void updateRightBarLayer() override;

    void addSegments(const Rect& area);
    QVLayer* makeHeader(float width);
    void addHeaderButtons(QVLayer& header);
    QVLayer* makeFooter(float width);
    QVLayer* makeMenuButton();
    QVTableLayerCell* makeRow(Size size);
    QVTextField* makeField(const Rect& frame, Tag tag);

    const EntryList& shownList() const;
    void addEntry();
    void editEntry(size_t row);
    void swapEntries(size_t row, size_t otherRow);
    void deleteEntry(size_t row);
    void confirmReset();

    void toggleCommandMenu(const std::vector<Command>& commands, std::function<void(QVMenu*, Command)> handler);
    void toggleScreenMenu();
    void toggleRowMenu(Ref* button);
    void showShareCard();
    void handBack();

    Type type_ = Type::None;
    Completion completion_;
    RefPtr<ZRNItemData> set_ = makeRef<ZRNItemData>();
    /// Copies of the shown list's entries.
    RefVector<ZRNItemDetailData> entries_;
    const bool hasTwoLists_;
    RefPtr<SegmentStrip> segments_;
    /// Every field whose delegate this is, those of parked rows too.
    std::vector<WeakRef<QVTextField>> fields_;
    WeakRef<QVControl> menuButton_;
};

}  // namespace community
