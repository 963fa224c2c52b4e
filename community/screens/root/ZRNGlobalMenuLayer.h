#pragma once

#include "community/Namespace.h"
#include "platform/engine/base/RefVector.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {
class QVButton;
class QVNavigationController;
}  // namespace qorvex

namespace community {

/// An entry of the menu, and the tag of its button.
enum class ZRNGlobalMenuType { Main = 0, Search = 1, My = 2, More = 3 };

/// The four entries along the bottom edge, each of which replaces the whole stack by a new screen.
class ZRNGlobalMenuLayer : public QVLayer {
    QX_CLASS(ZRNGlobalMenuLayer, QVLayer)

public:
    using Super::init;
    /// `type` is the entry that is selected at first.
    virtual ZRNGlobalMenuLayer* init(const Rect& frame, ZRNGlobalMenuType type);

    /// Not retained.
    virtual QVNavigationController* getNavigationController() const { return navigationController_; }
    virtual void setNavigationController(QVNavigationController* controller) { navigationController_ = controller; }

    virtual void onButton(Ref* sender);
    /// Changes the stack only; a number that is no entry does nothing.
    void onMenu(ZRNGlobalMenuType type);
    /// Changes the looks only; a number that is no entry's tag selects none.
    virtual void drawSelectButton(int selectedTag);

    void layerDidAdd() override;

private:
    void addButton(const Rect& frame, ZRNGlobalMenuType type, const std::string& title);

    QVNavigationController* navigationController_ = nullptr;
    RefVector<QVButton> buttons_;
    ZRNGlobalMenuType type_ = ZRNGlobalMenuType::Main;
};

}  // namespace community
