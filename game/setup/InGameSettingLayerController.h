#pragma once

#include "game/setup/InGameSettingData.h"
#include "game/setup/SavedListColumn.h"
#include "qorvex/screens/QVLayerController.h"
#include "qorvex/ui/pickers/QVPickerLayer.h"

namespace qorvex {
class QVSegmentedControl;
}

namespace game {

/// The first screen: players on the left, outcomes on the right, and START. Depending on the mode, each side is a
/// wheel of numbers or a list that is kept in one of eight save slots. Every change to a list is saved at once.
class InGameSettingLayerController : public QVLayerController,
                                     public QVPickerLayerDataSource,
                                     public QVPickerLayerDelegate,
                                     public QVTableLayerDataSource,
                                     public QVTableLayerDelegate {
    QX_CLASS(InGameSettingLayerController, QVLayerController)

public:
    /// Two wheels; a wheel and a list of outcomes; two lists.
    enum class Mode { Quick = 0, Penalty = 1, Input = 2 };

    /// The list that a set downloaded from the community goes into.
    enum class DownloadTarget { None = -1, PlayerList = 8, PenaltyList = 9 };

    enum class Tag {
        QuickWheels = 0,
        PlayerWheel = 1,
        SlotMenu = 2,
        Start = 3,
        PenaltyReset = 4,
        PlayerReset = 5,
        PenaltyShare = 6,
        PlayerShare = 7,
        PenaltySlot = 10,
        PlayerSlot = 11,
        PenaltyAdd = 12,
        PlayerAdd = 13,
        PenaltyDelete = 14,
        PlayerDelete = 15,
        Stepper = 16,
        TickBox = 17,
        ModeSegment = 18,
        ShareMenu = 19,
        NarrowPenaltyTable = 20,
        PlayerTable = 21,
        WidePenaltyTable = 22,
    };

    InGameSettingLayerController();
    ~InGameSettingLayerController() override;

    virtual Mode getMode() const { return mode_; }
    /// Only `setViewMode` lays the screen out, and stores the mode. When a mode that the user chose cannot be saved, it
    /// says so, and the new mode stays in use.
    virtual void setMode(Mode mode) { mode_ = mode; }
    void setViewMode(Mode mode);

    /// Slide everything under the navigation bar into view, and out of it.
    void show();
    void hide();

    /// Loads the lists that are shown from their slots. It takes a timer's argument.
    void reloadTableData(float elapsed = 0);
    void updateTitleLabel();

    /// Of the current slots. Only input mode has a player list; in the others its name is empty.
    std::string getPlayerFileName() const;
    std::string getPenaltyFileName() const;

    /// The sums of the lists' counts.
    int tablePlayerCount() const;
    int tablePenaltyCount() const;
    bool existPenaltyTitle(const std::string& title) const;

    DownloadTarget getDownloadTarget() const { return downloadTarget_; }
    void setDownloadTarget(DownloadTarget target) { downloadTarget_ = target; }
    /// Replace the target list with the entries of a `ZRNItemData`, and add them to it. The screen changes to a mode
    /// that shows that list, and the entries go into its current slot.
    void onDownloadSet(Ref* object);
    void onDownloadAdd(Ref* object);

    /// The community's service menu, with this screen as the presenter of what is chosen. A set taken from the
    /// community goes into the outcome list.
    void openCommunity();
    /// The community's upload screen, for a set of the entries of that list, with their counts. A set taken from the
    /// community during that visit goes into the same list.
    void shareToCommunity(DownloadTarget list);

    void layerDidLoad() override;
    void layerDidAppear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;
    void segmentedValueChanged(Ref* sender);
    void stepperValueChanged(Ref* sender);

    virtual float heightForRowInPickerLayer(QVPickerLayer* picker);
    long numberOfComponentsInPickerLayer(QVPickerLayer* picker) override;
    float pickerLayerWidthForComponent(QVPickerLayer* picker, long component) override;
    long pickerLayerNumberOfRowsInComponent(QVPickerLayer* picker, long component) override;
    QVLayer* pickerLayerLayerForComponentInRect(QVPickerLayer* picker, long component, const Rect& rect) override;
    void pickerLayerSetDataForLayerRowInComponent(QVPickerLayer* picker, QVLayer* layer, long row,
                                                  long component) override;
    void pickerLayerDidSelectRowInComponent(QVPickerLayer* picker, long row, long component) override;
    void pickerLayerDidClickRowInComponent(QVPickerLayer* picker, long row, long component) override;

    long tableLayerNumberOfRowsInSection(QVTableLayer* table, long section) override;
    float tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    QVTableLayerCell* tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;
    void tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) override;

private:
    void addModeSegment();
    void addWheels(const Rect& frame);
    void addStartBar();

    SavedListColumn& columnOf(const QVTableLayer* table);
    void takeDownload(Ref* object, bool (SavedList::*store)(const std::vector<std::string>&) const);
    void startGame();

    Mode mode_ = Mode::Quick;
    RefPtr<InGameSettingData> settingData_;
    DownloadTarget downloadTarget_ = DownloadTarget::None;

    QVLayer* contentLayer_ = nullptr;
    QVSegmentedControl* modeSegment_ = nullptr;
    long lastSegmentIndex_ = -1;
    /// What each mode builds anew.
    QVLayer* listLayer_ = nullptr;
    QVText* playerTitleText_ = nullptr;
    QVText* penaltyTitleText_ = nullptr;
    SavedListColumn players_{*this, SavedListColumn::playerKind};
    SavedListColumn penalties_{*this, SavedListColumn::penaltyKind};
};

}  // namespace game
