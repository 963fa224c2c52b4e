#pragma once

#include "game/results/ResultTableSource.h"
#include "qorvex/ui/overlays/QVActivityAction.h"
#include "qorvex/ui/overlays/QVAlert.h"

namespace qorvex {
class QVButton;
}

namespace game {

/// The sheet that shows who got what. Closing it counts towards the next interstitial.
class WBResultLayer : public QVActivityAction, public ResultTableSource, public QVAlertDelegate {
    QX_CLASS(WBResultLayer, QVActivityAction)

public:
    /// Only the newest game can be shared.
    enum class Type { All = 0, Newest = 1 };

    WBResultLayer();

    using Super::init;
    /// Reads the history; `show()` comes next.
    virtual WBResultLayer* init(Type type);

    /// Shares the game.
    void buttonTapped(Ref* sender);
    void onResultDismissButton(Ref* sender);

    QVLayer* tableLayerHeaderLayerForSection(QVTableLayer* table, long section) override;

private:
    void styleRow(QVTableLayerCell* row) override;

    void addPaper(const Rect& panel);
    void addTitle(const Rect& panel, Type type);
    void addShareButton(QVLayer* title);
    void addDismissButton(QVLayer* parent, QVButton* button);
};

}  // namespace game
