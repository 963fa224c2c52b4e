#pragma once

#include <string>

#include "game/setup/SavedListCell.h"
#include "game/storage/SavedList.h"

namespace qorvex {
class QVTableLayer;
class QVTextField;
}  // namespace qorvex

namespace game {

class InGameSettingLayerController;

/// One of the set-up screen's two lists, with its widgets: a slot button, a field to add to it, and a table under a
/// toolbar. The screen owns it, hears of the taps on those widgets and passes them on.
///
/// After any change it has the screen load its lists again, so what is shown is what was saved, also when saving
/// failed, which a notice tells. A slot that is chosen is used even when the choice could not be saved.
class SavedListColumn {
public:
    /// All that the player list and the outcome list differ in.
    struct Kind;
    static const Kind playerKind;
    static const Kind penaltyKind;

    SavedListColumn(InGameSettingLayerController& screen, const Kind& kind) : screen_(screen), kind_(kind) {}
    ~SavedListColumn();
    SavedListColumn(const SavedListColumn&) = delete;
    SavedListColumn& operator=(const SavedListColumn&) = delete;

    /// Builds the widgets in `parent`, which owns them. Call `forgetWidgets` when it goes.
    void show(QVLayer* parent, const Rect& frame, SavedListCell::Layout layout);
    void forgetWidgets();
    bool isShown() const { return table_; }

    std::string fileName() const;
    SavedList currentSlot() const { return SavedList(fileName()); }
    /// As they were last loaded.
    const InGameItemList& items() const { return items_; }

    // The rest is for a column that is shown.

    void load();
    float rowHeight() const { return SavedListCell::heightFor(layout_); }
    QVTableLayerCell* cellForRow(QVTableLayer* table, size_t row);

    void addTypedEntry();
    void removeEntries(const std::string& title);
    void toggleTick(size_t row);
    void setCount(const std::string& title, int count);
    /// Asks first.
    void reset();
    /// Offers to share the list as a picture, or to the community.
    void toggleShareMenu();
    void sharePicture() const;
    void toggleSlotMenu();

private:
    int slot() const;
    void chooseSlot(int slot);
    QVLayer* makeToolbar(float width);

    InGameSettingLayerController& screen_;
    const Kind& kind_;
    InGameItemList items_;
    /// Where the items came from, which for a moment after the choice of a slot is not yet that slot.
    SavedList source_;

    SavedListCell::Layout layout_ = SavedListCell::Layout::Player;
    QVButton* slotButton_ = nullptr;
    QVTextField* textField_ = nullptr;
    QVTableLayer* table_ = nullptr;
};

}  // namespace game
