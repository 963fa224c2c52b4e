#pragma once

#include "game/setup/InGameSettingData.h"
#include "qorvex/screens/QVLayerController.h"

namespace qorvex {
class QVButton;
}

namespace game {

class WBInGameScrollLayer;

/// The screen of one game: the board, between a top bar of its own and a RESET button. While it is shown, the root
/// navigation bar and the banner are hidden.
class InGameLayerController : public QVLayerController {
    QX_CLASS(InGameLayerController, QVLayerController)

public:
    /// The screen has no buttons for the history and the help.
    enum class Tag { Setting = 0, Reset = 1, History = 2, Start = 3, Help = 5 };

    InGameLayerController();

    using Super::init;
    virtual InGameLayerController* init(InGameSettingData* data);

    /// Null in a game without players.
    WBInGameScrollLayer* getBoard() const { return board_; }

    /// Replaces the board with one that has new bridges. The outcomes stay where they were.
    void updateSadari();
    void updatePlayerCount(int count);

    void layerDidLoad() override;
    void layerWillAppear(QXContext* context) override;
    void layerWillDisappear(QXContext* context) override;
    void buttonTapped(Ref* sender) override;

private:
    QVButton* addButton(QVLayer* parent, Tag tag, const Rect& frame, const char* imageFile, const char* titleKey);
    void addBackground();
    void addClock();
    void addTopBar();
    void showHint();
    void showHelp();

    RefPtr<InGameSettingData> settingData_;
    InGameItemList playerItems_;
    InGameItemList penaltyItems_;
    WBInGameScrollLayer* board_ = nullptr;
    QVButton* resetButton_ = nullptr;
    int playerCount_ = 0;
};

}  // namespace game
