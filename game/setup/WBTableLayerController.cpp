/*
 * Shows the entries of one saved list as a table and writes each edit straight back to the list's
 * file. The type decides which file is edited, which prompts are shown and whether a row holds a
 * tick box or a stepper. A tap comes in through a control whose tag says what to do and whose user
 * object says to which entry. The edit is written and the list is then read anew, which replaces
 * `items_` and binds the rows again, so nothing should hold on to an entry across a change.
 */
#include "game/setup/WBTableLayerController.h"

#include <algorithm>

#include "community/data/ZRNAdManager.h"
#include "game/setup/SavedListCell.h"
#include "game/shell/LayerParts.h"
#include "game/shell/Prompts.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/controls/QVStepperField.h"
#include "qorvex/ui/text/QVTextField.h"

namespace game {
namespace {

// These serve twice: to find a row's controls again when the row is reused, and to tell
// `buttonClicked` which button was tapped.
enum class Tag { Stepper = 300, CheckBox = 400, Delete = 500, Add = 1000 };

/// The strip of the screen that the editor leaves free, beside its shadow.
constexpr float freeStrip = 50;
constexpr float footerPadding = 20;

// These scale with the window's width.
constexpr float entryBarHeight = 44;
constexpr float sectionHeaderHeight = 35;
constexpr float rowHeight = 45;
constexpr float margin = 10;
constexpr float shadowWidth = 15;
// The height is also that of the entry field, which keeps the field and the ADD button level.
constexpr Size buttonSize{50, 30};

}  // namespace

WBTableLayerController* WBTableLayerController::initWithType(WBTableLayerType type) {
    type_ = type;
    return this;
}

QXString* WBTableLayerController::_itemFileName() const {
    return QXString::create(editsPlayers() ? "player.plist" : "penalty.plist");
}

// Made anew for each use from the current type, so the type has to be set before anything is read
// or written.
SavedList WBTableLayerController::file() const {
    return SavedList(_itemFileName()->getDescription());
}

std::string WBTableLayerController::prompt() const {
    return localized(editsPlayers() ? "MESSAGE_input_player" : "MESSAGE_input_penalty");
}

// The layout

void WBTableLayerController::layerDidLoad() {
    const float strip = freeStrip * QXDevice::baseScale;
    // With a layer 400 wide and a scale of 1 the editor is 350 wide. For players it starts at 50
    // and leaves the strip free on the left; otherwise it starts at 0 and leaves it on the right.
    const Rect frame(type_ == WBTableLayerType::Player ? strip : 0, 0, getLayerSize().width - strip,
                     getLayerSize().height);
    // On a navigation stack the bar lies over the top of the layer, and would hide the entry bar.
    const Rect list(frame.origin, {frame.size.width, frame.size.height - navigationBarHeight()});
    // Empty room below the last row, so that it can be scrolled up past a banner.
    const float footerHeight = ZRNAdManager::Instance()->bannerHeight() + footerPadding * QXDevice::baseScale;

    table_ = makeTable(this, list, Color::CLEAR);
    table_->setTableHeaderLayer(makeEntryBar(frame.size.width));
    table_->setTableFooterLayer(QVLayer::Create()->init({0, 0, frame.size.width, footerHeight}));
    getLayer()->addChild(table_, frontmostZOrder);
    addBackground(frame);

    // Sorting changes only the file, so the reload has to follow it, or the old order would be
    // shown. The result can be ignored: an empty list needs no sorting, and after a failed write
    // the reload shows the order that was saved.
    sortingTableData();
    reloadTableData();
}

QVLayer* WBTableLayerController::makeEntryBar(float width) {
    const float scale = QXDevice::baseScaleX;
    auto* bar = QVLayer::Create()->init({0, 0, width, entryBarHeight * scale});
    // The 70 is a margin, the button and another margin: 10 + 50 + 10. In a bar 320 wide at scale
    // 1 the field runs from 10 to 260 and the button from there to 310.
    const Rect field(margin * scale, 7 * scale, width - 70 * scale, buttonSize.height * scale);

    textField_ = QVTextField::Create()->init(field);
    textField_->setFont(QXFont::Create()->init(14));
    textField_->setPlaceholder(prompt());
    addBackdrop(textField_, Color::WHITE);
    bar->addChild(textField_);

    QVButton* add =
        makeButton({{field.maxX(), field.minY()}, buttonSize * scale}, "res/table_btn.png", localized("ADD"));
    add->addTarget(this, &WBTableLayerController::buttonClicked);
    add->setTag(Tag::Add);
    bar->addChild(add);
    return bar;
}

void WBTableLayerController::addBackground(const Rect& frame) {
    QVLayer* background = addPicture(getLayer(), "res/table_bg.png", frame, backmostZOrder);
    QVLayer* shadow =
        addPicture(background, "res/shadow.png", {0, 0, shadowWidth * QXDevice::baseScaleX, frame.size.height});
    // The shadow lies along the left edge, next to the players' free strip. For penalties the
    // strip is on the right, so the picture gets a half turn and the opposite corner as its
    // position.
    if (type_ == WBTableLayerType::Penalty) {
        shadow->setRotation(180);
        shadow->setPosition(Vec2(frame.size.width, frame.size.height));
    }
}

long WBTableLayerController::tableLayerNumberOfRowsInSection(QVTableLayer*, long) {
    return std::ssize(items_);
}

QVLayer* WBTableLayerController::tableLayerHeaderLayerForSection(QVTableLayer* table, long) {
    const float scale = QXDevice::baseScaleX;
    auto* header = QVLayer::Create()->init({0, 0, table->getWidth(), sectionHeaderHeight * scale});
    addPicture(header, "res/table_section.png", header->getBounds(), backmostZOrder);
    // The table may ask for a header more than once, and the newest label is the one kept. It has
    // to be stored before `_updateIndexCount` runs, since that fills in the text left empty here.
    countLabel_ = addText(header, Rect(margin, 0, 250, sectionHeaderHeight) * scale, {},
                          {.color = Color::WHITE, .align = QXAlign::Center});
    _updateIndexCount();
    return header;
}

float WBTableLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return rowHeight * QXDevice::baseScaleX;
}

QVTableLayerCell* WBTableLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    // The two kinds of row hold different controls, so each has its own identifier and a parked
    // row always fits the lookups below.
    QVTableLayerCell* row = reuseRow(table, editsPlayers() ? "cell_check" : "cell_stepper",
                                     [&](QVTableLayerCell* fresh) { buildRow(fresh, table->getWidth()); });
    InGameItemData* entry = items_[path->row];
    row->getTextLayer()->setText(entry->title());
    // Bound on every use, not in `buildRow`: a reused row would otherwise still point to its
    // former entry, and a tap would change the wrong one. A row has only one of the stepper and
    // the tick box, hence the null check.
    for (const Tag tag : {Tag::Stepper, Tag::CheckBox, Tag::Delete}) {
        if (Node* control = row->getChildByTag(tag)) control->setUserObject(entry);
    }
    if (editsPlayers()) {
        row->getChildByTag<QVButton>(Tag::CheckBox)->setSelected(entry->isTicked());
    } else {
        row->getChildByTag<QVStepperField>(Tag::Stepper)->setValue(static_cast<float>(entry->copies()));
    }
    return row;
}

void WBTableLayerController::buildRow(QVTableLayerCell* row, float width) {
    const float scale = QXDevice::baseScaleX;
    addPicture(row, "res/table_cell.png", {0, 0, width, rowHeight * scale}, backmostZOrder);

    QVControl* control = nullptr;
    if (editsPlayers()) {
        control = makeTickBox(Rect(15, 5, 30, 30) * scale);
        control->addTarget(this, &WBTableLayerController::buttonClicked);
        control->setTag(Tag::CheckBox);
    } else {
        control = makeCountStepper(Rect(5, 7, 84, 26) * scale, 24 * scale, 0.8f);
        control->addTarget(this, &WBTableLayerController::stepperValueChanged, QVControlEventValueChanged);
        control->setTag(Tag::Stepper);
    }
    row->addChild(control);

    // The anchor makes the frame's origin the middle of the button's right edge. In a row 350 wide
    // at scale 1 that is (340, 22.5), so the button covers 290 to 340 across and 7.5 to 37.5
    // upwards.
    QVButton* remove = makeButton({{width - margin * scale, rowHeight / 2 * scale}, buttonSize * scale},
                                  "res/table_btn.png", localized("DELETE"), slateGray);
    remove->setAnchorPoint({1, 0.5f});
    remove->addTarget(this, &WBTableLayerController::buttonClicked);
    remove->setTag(Tag::Delete);
    row->addChild(remove);

    // The title wraps short of the delete button, and is no higher than it.
    const float left = control->getFrame().maxX() + margin * scale;
    // Position plus anchor offset is the button's lower left corner, (290, 7.5) in the example
    // above. Beside a tick box that ends at 45 the title starts at 55 and is 235 wide; beside a
    // stepper that ends at 89 it starts at 99 and is 191 wide.
    const Vec2 corner = remove->getPosition() + remove->getAnchorOffset();
    row->getTextLayer()->setFrame({left, corner.y, corner.x - left, remove->getHeight()});
    row->getTextLayer()->setTextColor(makeColor(Color::WHITE));
}

void WBTableLayerController::_updateIndexCount() {
    // There is no label until the table has asked for its header. A reload before that loses
    // nothing, because making the header calls this again.
    if (!countLabel_) return;
    const std::string label = localized(editsPlayers() ? "Selected player" : "Selected penalty");
    countLabel_->setText(QXStringUtils::format("%s : %d", label.c_str(), totalCopies(items_)));
}

// The list. After any change it is loaded again, so what is shown is what was saved, also when saving failed, which
// a notice tells.

void WBTableLayerController::reloadTableData() {
    // The entries are replaced before the table reloads, since it asks back here for the row count
    // and the rows, and both come from `items_`.
    items_ = file().read();
    if (table_) table_->reloadData();
    _updateIndexCount();
}

// Looks at the entries as last loaded, not at the file. A null title counts as not there.
bool WBTableLayerController::existTitle(const QXString* title) const {
    return title && hasTitle(items_, title->getDescription());
}

int WBTableLayerController::compare(InGameItemData* first, InGameItemData* second) {
    const auto time = [](InGameItemData* entry) { return valueAt(entry->getDatas(), "timestamp").asInt(); };
    // Timestamps 200 and 100 give -1, 100 and 200 give 1, and equal ones 0. Comparing instead of
    // subtracting cannot overflow.
    return time(first) > time(second) ? -1 : time(first) < time(second) ? 1 : 0;
}

bool WBTableLayerController::sortingTableData() {
    InGameItemList entries = file().read();
    // Entries with equal timestamps keep their order in the file: times 100, 300, 100 become 300,
    // then the first 100, then the second. `items_` is left as it was, so the caller has to
    // reload.
    std::ranges::stable_sort(entries,
                             [](InGameItemData* first, InGameItemData* second) { return compare(first, second) < 0; });
    return !entries.empty() && file().write(entries);
}

void WBTableLayerController::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    // For players a tap anywhere on the row does the same as its tick box. A penalty's count
    // changes only through its stepper.
    if (type_ == WBTableLayerType::Player) toggleEntries(items_[path->row]->title());
}

void WBTableLayerController::buttonClicked(Ref* sender) {
    switch (tagOf<Tag>(sender)) {
    case Tag::Add: return addEntry();
    case Tag::CheckBox: return toggleEntries(entryTitleOf(sender));
    case Tag::Delete: return removeEntries(entryTitleOf(sender));
    default: return;
    }
}

void WBTableLayerController::addEntry() {
    textField_->resignFirstResponder();
    const std::string title = textField_->getText();
    if (title.empty()) return showNotice(prompt());
    if (existTitle(QXString::create(title))) return showNotice(localized("MESSAGE_same_name_already_exists"));
    // The typed text is cleared only once it is saved, so after a failure the user can try again
    // without typing it anew.
    if (file().append({title})) {
        textField_->setText({});
    } else {
        showUnsavedNotice();
    }
    reloadTableData();
}

void WBTableLayerController::toggleEntries(const std::string& title) {
    for (InGameItemData* entry : items_) {
        if (entry->title() != title) continue;
        // The tick is changed before it is read again below, so only an entry that has just been
        // ticked gets a new time, and one that is unticked keeps its old one. Rows do not move
        // now; the new time counts when the list is next sorted, as the screen loads.
        entry->setCount(Value(entry->isTicked() ? 0 : 1));
        if (entry->isTicked()) entry->setTimestamp(Value(currentTimestamp()));
    }
    if (!file().write(items_)) showUnsavedNotice();
    reloadTableData();
}

void WBTableLayerController::removeEntries(const std::string& title) {
    // Goes by title, so entries that share one in the file are removed together. If the write
    // fails, the reload brings them back.
    std::erase_if(items_, [&](InGameItemData* entry) { return entry->title() == title; });
    if (!file().write(items_)) showUnsavedNotice();
    reloadTableData();
}

void WBTableLayerController::stepperValueChanged(Ref* sender) {
    const int count = static_cast<int>(static_cast<QVStepperField*>(sender)->getValue());
    // Changes the count in the file directly and leaves `items_` to the reload, which also puts
    // the stepper back to the saved count if this fails.
    if (!file().setCount(entryTitleOf(sender), count)) showUnsavedNotice();
    reloadTableData();
}

}  // namespace game
