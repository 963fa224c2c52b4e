#pragma once

#include <optional>

#include "game/setup/InGameSettingData.h"
#include "game/storage/GameResult.h"
#include "qorvex/screens/scrolling/QVScrollLayer.h"

namespace qorvex {
class QVImageLayer;
class QXDictionary;
}  // namespace qorvex

namespace game {

class InGameLayerController;
class LadderColumn;

/// The ladder. It lays out a line for each player with random bridges between them, adds a bridge wherever a gap is
/// tapped until the first tracker starts, walks the trackers down, and saves and shows the result when all are there.
///
/// Heights count up from the bottom of the lines. Gap `n` lies between lines `n` and `n + 1`.
class WBInGameScrollLayer : public QVScrollLayer {
    QX_CLASS(WBInGameScrollLayer, QVScrollLayer)

public:
    WBInGameScrollLayer();

    using Super::init;
    /// Copies the players and outcomes, and reads the speed setting.
    virtual WBInGameScrollLayer* init(const Rect& frame, InGameSettingData* data);

    /// Not retained.
    virtual InGameLayerController* getRcDelegate() const { return rcDelegate_; }
    virtual void setRcDelegate(InGameLayerController* screen) { rcDelegate_ = screen; }

    /// Null where there is none.
    LadderColumn* column(int index) const;

    /// A bridge at the first height from `height` up that keeps clear of the others in and beside the gap. Two bridges
    /// never meet on a line, so a tracker never has to choose. The caller hangs it on its column.
    QVImageLayer* makeBridge(int gap, float height) const;

    /// Starts the tracker of the column that a button's tag names, or that a `QXNumber` does, which leaves no trail.
    void onPlayer(Ref* sender);
    /// Starts every tracker that has not started. Once all have arrived it shows the result again.
    void quickResult();

    void layerDidAdd() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    int columnCount() const;
    float lineX(int index) const;
    void drawLineMap();
    void addRandomBridges(int gap);
    void addTappedBridge(Vec2 point);
    /// How far the touch is from where it went down, along the axis on which it is further.
    float tapTravel(const Touch* touch) const;

    /// The highest bridge of the gap that lies below `height` and above the bottom; 0 when there is none.
    float nextBridge(int gap, float height) const;
    void tracking(Ref* tracker);
    void trackingEnd(Ref* tracker);
    void saveResult();
    void showResult();

    InGameItemList playerItems_;
    InGameItemList penaltyItems_;
    InGameLayerController* rcDelegate_ = nullptr;
    float speedFactor_ = 0;

    float lineLength_ = 0;
    float lineSpacing_ = 0;
    float lineMargin_ = 0;
    QVLayer* lineLayer_ = nullptr;
    RefPtr<QXDictionary> columns_;

    bool isTapCandidate_ = false;
    Vec2 tapStartPoint_;

    bool isStarted_ = false;
    bool isFinished_ = false;
    /// From the last arrival on.
    std::optional<GameResult> result_;
    bool resultIsSaved_ = false;
};

}  // namespace game
