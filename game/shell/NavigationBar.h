#pragma once

#include "game/Namespace.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"

namespace game {

/// The red bar, with an arrow for a back button.
class NavigationBar : public QVNavigationBar {
    QX_CLASS(NavigationBar, QVNavigationBar)

public:
    NavigationBar();

    using Super::init;
    NavigationBar* init(const Rect& frame) override;

    /// Only stored, and not retained.
    virtual Ref* getDismissDelegate() const { return dismissDelegate_; }
    virtual void setDismissDelegate(Ref* delegate) { dismissDelegate_ = delegate; }

    void buttonTapped(Ref* /*sender*/) {}

    void layerDidAdd() override;
    void layoutSublayers() override;

private:
    Ref* dismissDelegate_ = nullptr;
    Node* fillLayer_ = nullptr;
};

/// Puts `item`, or nothing, at the right end of the bar above `screen`, if there is one.
void setRightBarItem(const QVLayerController* screen, QVLayer* item);

}  // namespace game
