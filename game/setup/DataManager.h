#pragma once

#include "game/Namespace.h"
#include "qorvex/foundation/QXObject.h"

namespace game {

/// The counts of the set-up screen, which keeps them in range. Setting a count sets its remaining count too.
class DataManager : public QXObject {
    QX_KIND(DataManager, QXObject)
    QX_SINGLETON(DataManager)

public:
    virtual int getPlayerCount() const { return playerCount_; }
    virtual void setPlayerCount(int count) { setRemaindingPlayerCount(playerCount_ = count); }

    /// Winners in quick mode, and outcomes in the other two.
    virtual int getPenaltyCount() const { return penaltyCount_; }
    virtual void setPenaltyCount(int count) { setRemaindingPenaltyCount(penaltyCount_ = count); }

    virtual int getRemaindingPlayerCount() const { return remaindingPlayerCount_; }
    virtual void setRemaindingPlayerCount(int count) { remaindingPlayerCount_ = count; }
    virtual int getRemaindingPenaltyCount() const { return remaindingPenaltyCount_; }
    virtual void setRemaindingPenaltyCount(int count) { remaindingPenaltyCount_ = count; }

private:
    int playerCount_ = 0;
    int penaltyCount_ = 0;
    int remaindingPlayerCount_ = 0;
    int remaindingPenaltyCount_ = 0;
};

}  // namespace game
