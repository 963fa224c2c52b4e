/*
 * Builds and serves a table of text rows that a subclass stores. makeRowsTable adds the "+"
 * footer, and the table then asks back for cells, either plain text or a field with an "X" button.
 * An editable cell carries its row's index path on both controls, and typing and deletion are
 * turned back into a row through it before the subclass is called. Adding or deleting a row
 * reloads the table; typing does not.
 */
#include "community/screens/editing/TextRowsScreen.h"

#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/text/QVText.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCTextField.h"

namespace community {
namespace {

constexpr float addButtonHeight = 40;
constexpr float addFontSize = 24;
constexpr float controlHeight = 30;
constexpr float deleteFontSize = 12;
constexpr Color deleteColor{255, 0, 0};
constexpr float fieldLeftMargin = 5;
constexpr float fieldRightMargin = 10;

}  // namespace

QVTableLayer* TextRowsScreen::makeRowsTable(const Rect& frame) {
    QVTableLayer* table = makeTable(frame);
    if (areRowsEditable()) table->setTableFooterLayer(makeAddFooter(table->getWidth()));
    return table;
}

QVLayer* TextRowsScreen::makeAddFooter(float width) {
    // The room below the button lets the last rows scroll clear of the keyboard.
    const float keyboardHeight = QXDevice::Instance()->getKeyboardHeight();
    // At a scale of 2 and a keyboard 300 high, the button spans 300 to 380 and the footer is 380
    // high.
    const float height = addButtonHeight * QXDevice::baseScale;
    ZRCButton* button = makeButton({0, keyboardHeight, width, height}, rowTags_.addButton, "+");
    button->setFont(QXFont::Create()->init(addFontSize));

    auto* footer = QVLayer::Create()->init({0, 0, width, height + keyboardHeight});
    footer->addChild(button);
    return footer;
}

QVTableLayerCell* TextRowsScreen::dequeueEditableCell() {
    QVTableLayer* table = getTableLayer();
    // A reused cell already has its controls, frames and delegate; the caller renews only the
    // place and the text.
    if (auto* parked = table->dequeueReusableCellWithIdentifier(cellIdentifier)) return parked;

    const float scale = QXDevice::baseScale;
    const float height = controlHeight * scale;
    // With rows 50 high and a scale of 1 the inset is 10, so the button spans 10 to 40 and the
    // field starts at 55.
    const float inset = (rowHeight() - height) / 2;
    ZRCButton* button = makeButton({inset, inset, height, height}, rowTags_.deleteButton, "X");
    button->setFont(QXFont::Create()->init(deleteFontSize));
    // No earlier, because the button takes the theme's colour as it enters the scene.
    button->firstEnterCallback = [button] { button->setTextColor(QXColor::Create()->init(deleteColor)); };

    const float x = rowHeight() + fieldLeftMargin * scale;
    auto* field =
        ZRCTextField::Create()->init(Rect(x, inset, table->getWidth() - x - fieldRightMargin * scale, height));
    field->delegate = this;
    field->setTag(rowTags_.textField);

    auto* cell = QVTableLayerCell::Create()->init(cellIdentifier);
    cell->addChild(button);
    cell->addChild(field);
    return cell;
}

long TextRowsScreen::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return static_cast<long>(rowCount());
}

QVTableLayerCell* TextRowsScreen::tableLayerCellForRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    const auto row = rowOf(path, rowCount());
    const std::string text = row ? rowText(*row) : "";
    if (!areRowsEditable()) {
        QVTableLayerCell* cell = dequeueTextCell();
        cell->getTextLayer()->setText(text);
        return cell;
    }

    QVTableLayerCell* cell = dequeueEditableCell();
    auto* field = static_cast<QVTextField*>(cell->getChildByTag(rowTags_.textField));
    // A reused cell still names its earlier row, so both controls get the new place before the
    // field gets its text.
    auto* place = QXIndexPath::Create()->init(*path);
    cell->getChildByTag(rowTags_.deleteButton)->setUserObject(place);
    field->setUserObject(place);
    field->setText(text);
    return cell;
}

void TextRowsScreen::buttonTapped(Ref* sender) {
    const auto* button = kindCast<QVLayer>(sender);
    if (!button) return;

    if (button->getTag() == rowTags_.addButton) {
        appendRow();
    } else if (const auto row = rowOfControl(sender, rowCount()); row && button->getTag() == rowTags_.deleteButton) {
        removeRow(*row);
    } else {
        return;
    }
    // Removing row 1 makes the old row 2 the new row 1, so the places that cells hold are stale
    // until they are filled again.
    getTableLayer()->reloadData();
}

bool TextRowsScreen::textFieldDidChangeInputText(QVTextField* field, const std::string& text) {
    if (const auto row = rowOfControl(field, rowCount())) setRowText(*row, text);
    return true;
}

}  // namespace community
