#pragma once

#include <string>
#include <utility>
#include <vector>

#include "service/ui/cells/ZRCCell.h"

namespace qorvex {
class QXValue;
}

namespace service {

class ZRCButton;

/// A form row whose button drops a menu over the controller delegate's screen. A choice is reported as a selection of
/// the row; it is up to the form to show it on the button, with `setText`.
class ZRCCellMenu : public ZRCCell {
    QX_CLASS(ZRCCellMenu, ZRCCell)

public:
    using Titles = std::vector<RefPtr<QXValue>>;

    ZRCCellMenu();

    using Super::init;
    ZRCCellMenu* init(const std::string& identifier) override;

    /// A menu that is open keeps the titles that it opened with.
    virtual Titles getMenuTitles() const { return menuTitles_; }
    virtual void setMenuTitles(Titles titles) { menuTitles_ = std::move(titles); }

    /// -1 before the first choice.
    int getChosenIndex() const { return chosenIndex_; }
    std::string getChosenTitle() const { return chosenTitle_; }

    ZRCButton* getButton() const { return button_; }

    /// Opens the menu, or closes the one that is open. Does nothing without a controller delegate.
    void onMenu();

    void setText(const std::string& text) override;
    void layoutSublayers() override;

private:
    void buttonTapped(Ref*) { onMenu(); }
    void didChoose(int index, const std::string& title);

    RefPtr<ZRCButton> button_;
    Titles menuTitles_;
    int chosenIndex_ = -1;
    std::string chosenTitle_;
};

}  // namespace service
