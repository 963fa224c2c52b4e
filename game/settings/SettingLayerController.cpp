/*
 * Shows the settings as a table whose content comes from `rows_`. Each row maps to a cell type,
 * which decides its height, its controls and which cells it can be reused from. The controls carry
 * the index path of their row, and the handlers look it up through `isInRow` to learn which
 * setting was touched. A change of game speed goes straight to the user defaults, while the two
 * button rows open the background grid or a support mail.
 */
#include "game/settings/SettingLayerController.h"

#include <algorithm>

#include "game/settings/MHThemeDetailLayerController.h"
#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/NavigationBar.h"
#include "game/shell/NavigationController.h"
#include "game/shell/Prompts.h"
#include "game/shell/ThemeManager.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/ui/controls/QVSlider.h"
#include "qorvex/ui/controls/QVSwitch.h"

namespace game {
namespace {

// Tags of the children inside one cell, by which a reused cell's controls are found again.
enum class Tag { Button = 0, Slider = 1, Switch = 2, Segments = 3, Background = 4 };

constexpr float sideMargin = 15;
constexpr float labelWidth = 200;

// Row heights in design units. `tableLayerHeightForRowAtIndexPath` scales them, and `buildCell`
// places its controls to suit: a slider row needs 70 because its label stands above the slider.
float designHeight(SettingLayerController::CellType type) {
    using enum SettingLayerController::CellType;
    switch (type) {
    case Button:
    case Switch: return 60;
    case Slider: return 70;
    case Empty: return 80;
    default: return 40;
    }
}

void sendSupportMail() {
    // The subject is the user's setting, so it is never used as a format.
    std::string subject = Settings::text("game.support.subject_format");
    // Replaces the first "%s" and nothing else: "Help %s" becomes "Help en" for the language code
    // "en". A subject without the mark is sent as it is.
    if (const size_t place = subject.find("%s"); place != std::string::npos) {
        subject.replace(place, 2, Application::getCurrentLanguageCode());
    }
    std::string body = "\nLanguage : \nName : \n";
    body += QXLocale::availableBundleLocale()->localizedRawString();
    QVApplication::Instance()->sendEmail(Settings::text("game.support.address"), "", subject, body);
}

}  // namespace

// Several rows can share a type and therefore a cell layout. A value outside the enum falls
// through to `Plain`, which gets a label and no control.
SettingLayerController::CellType SettingLayerController::_getCellType(Row row) {
    switch (row) {
    case Row::Background:
    case Row::SupportMail: return CellType::Button;
    case Row::GameSpeed:
    case Row::Slider: return CellType::Slider;
    case Row::Switch: return CellType::Switch;
    case Row::Empty: return CellType::Empty;
    }
    return CellType::Plain;
}

void SettingLayerController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    getLayer()->addChild(
        makeTable(this, {0, 0, width, height - ThemeManager::Instance()->navigationBarHeight()}, slateGray));
}

void SettingLayerController::layerWillAppear(QXContext*) {
    setNavigationBarTitle(localized("SETTING"));
    setRightBarItem(this, nullptr);
}

// Relies on the index path that `tableLayerCellForRowAtIndexPath` attached to the control. The
// answer is false for a control without a path, or for one whose row lies past the end of the
// list, as can happen once `setRows` has shortened it.
bool SettingLayerController::isInRow(Ref* control, Row row) const {
    const auto* path = kindCast<QXIndexPath>(static_cast<Node*>(control)->getUserObject());
    return path && path->row < rows_.size() && rows_[path->row] == row;
}

void SettingLayerController::buttonTapped(Ref* sender) {
    if (tagOf<Tag>(sender) != Tag::Button) return;
    if (isInRow(sender, Row::Background)) openBackgrounds();
    if (isInRow(sender, Row::SupportMail)) sendSupportMail();
}

void SettingLayerController::openBackgrounds() {
    auto* grid = MHThemeDetailLayerController::Create()->init(MHThemeType::Background);
    grid->setTitle(localized("BACKGROUND"));
    pushOver(this, grid);
}

void SettingLayerController::onSlider(Ref* sender) {
    // Plain `Slider` rows report here too, but have nothing to store.
    if (!isInRow(sender, Row::GameSpeed)) return;
    // The cast drops the fraction, so a slider at 3.7 stores 3.
    QXUserDefaults::Instance()->setIntegerForKey(gameSpeedKey,
                                                 static_cast<int>(static_cast<QVSlider*>(sender)->getValue()));
    if (!QXUserDefaults::Instance()->synchronize()) showUnsavedNotice();
}

long SettingLayerController::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(rows_);
}

float SettingLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    return designHeight(_getCellType(rows_[path->row])) * QXDevice::baseScale;
}

QVTableLayerCell* SettingLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    const Row row = rows_[path->row];
    const CellType type = _getCellType(row);
    const Size size(table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path));
    // The reuse key is the cell type, not the row: both button rows use "cell_0". A cell may thus
    // arrive with the other row's texts, which is why they are set again below.
    QVTableLayerCell* cell = reuseRow(table, QXStringUtils::format("cell_%d", static_cast<int>(type)),
                                      [&](QVTableLayerCell* fresh) { buildCell(fresh, type, size); });

    // Points the controls at the row they now serve. Without this, a reused button would still act
    // for its former row. Tags that this cell type lacks are skipped.
    for (const Tag tag : {Tag::Button, Tag::Slider, Tag::Switch, Tag::Segments}) {
        if (Node* control = cell->getChildByTag(tag)) control->setUserObject(path->clone());
    }
    // `buildCell` adds the picture with an empty frame, so this line is what gives it a size.
    cell->getChildByTag(Tag::Background)->setContentSize(size);

    if (row == Row::Background || row == Row::SupportMail) {
        const bool isMail = row == Row::SupportMail;
        cell->getTextLayer()->setText(isMail ? "Localizing Support" : localized("BACKGROUND"));
        cell->getChildByTag<QVButton>(Tag::Button)->setText(isMail ? "Email" : localized("EDIT"));
    } else if (row == Row::GameSpeed) {
        const int speed = QXUserDefaults::Instance()->integerForKey(gameSpeedKey);
        auto* slider = cell->getChildByTag<QVSlider>(Tag::Slider);
        // These limits replace the wider range set in `buildCell`. The stored speed is clamped to
        // them, so a value beyond either end shows as the nearest one.
        slider->setMinValue(slowestGameSpeed);
        slider->setMaxValue(fastestGameSpeed);
        slider->setValue(static_cast<float>(std::clamp(speed, slowestGameSpeed, fastestGameSpeed)));
        cell->getTextLayer()->setText(localized("GAME_SPEED"));
    }
    return cell;
}

void SettingLayerController::buildCell(QVTableLayerCell* cell, CellType type, Size size) {
    const float scale = QXDevice::baseScale;
    addPicture(cell, "res/table_cell.png", Rect::ZERO, backmostZOrder)->setTag(Tag::Background);
    QVText* label = cell->getTextLayer();
    label->setTextColor(makeColor(Color::WHITE));
    if (type != CellType::Empty) label->setFrame({sideMargin * scale, 0, labelWidth * scale, size.height});

    if (type == CellType::Button) {
        // With the anchor at the middle of the right edge, the frame's origin is that point. At
        // scale 1 in a row 320 wide and 60 high it is (305, 30), and the button spans 235 to 305
        // across.
        QVButton* button = makeButton({size.width - sideMargin * scale, size.height / 2, 70 * scale, 30 * scale}, {},
                                      {}, Color::WHITE);
        button->setAnchorPoint({1, 0.5f});
        button->addTarget(this, &SettingLayerController::buttonTapped);
        button->setTag(Tag::Button);
        addBackdrop(button, Color::BLACK);
        cell->addChild(button);
    } else if (type == CellType::Slider) {
        auto* slider = QVSlider::Create()->init(Rect(20, 10, 280, 25) * scale);
        slider->addTarget(this, &SettingLayerController::onSlider, QVControlEventValueChanged);
        slider->setMaxValue(100);
        slider->setTag(Tag::Slider);
        cell->addChild(slider);
        // Replaces the full-height frame set above. Since y grows upwards, an anchor of (0, 1)
        // hangs the label from the top of the row: at scale 1 it takes 40 to 70, clear of the
        // slider at 10 to 35.
        label->setFrame({sideMargin * scale, size.height, labelWidth * scale, 30 * scale});
        label->setAnchorPoint({0, 1});
    } else if (type == CellType::Switch) {
        // Centred by hand, without an anchor: at scale 1 a 60 high row leaves (60 - 30) / 2 = 15
        // above and below. The right edge stays 25 short of the row's end.
        auto* toggle = QVSwitch::Create()->init(
            {size.width - 105 * scale, (size.height - 30 * scale) / 2, 80 * scale, 30 * scale});
        toggle->addTarget(this, &SettingLayerController::onSwitch, QVControlEventValueChanged);
        toggle->setTag(Tag::Switch);
        cell->addChild(toggle);
    }
}

}  // namespace game
