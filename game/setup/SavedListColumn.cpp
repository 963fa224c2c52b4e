/*
 * Runs one list of the set-up screen: its widgets, its entries and the slot they are saved in.
 * What differs between players and outcomes sits in a `Kind`, so the same code serves both. An
 * edit is written to a slot first, and then the screen reloads its lists, so what is shown comes
 * from the saved file and not from the edited copy in memory. `show` has to run before `load`,
 * which fills the table that `show` makes.
 */
#include "game/setup/SavedListColumn.h"

#include <algorithm>
#include <functional>

#include "game/results/ShareScreenShotLayer.h"
#include "game/setup/InGameSettingLayerController.h"
#include "game/shell/LayerParts.h"
#include "game/shell/Prompts.h"
#include "game/shell/ThemeManager.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXTimer.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/ui/controls/QVStepperField.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "qorvex/ui/text/QVTextField.h"
#include "service/ui/ColorBlock.h"

namespace game {
namespace {

using Screen = InGameSettingLayerController;
using Tag = Screen::Tag;
using Layout = SavedListCell::Layout;

constexpr int slotCount = 8;
constexpr char reloadTimerKey[] = "inGameSetting ReloadTableData";
constexpr float reloadDelay = 0.05f;

// From the top of the column down.
constexpr float slotBarHeight = 40;
constexpr float fieldHeight = 35;
constexpr float toolbarHeight = 40;

constexpr float addButtonWidth = 50;
constexpr float wideSlotButtonHeight = 38;
constexpr float slotRowHeight = 48;

constexpr Color slotColor{51, 113, 177};
constexpr Color narrowSeparatorColor{128, 128, 128};

Tag tableTagFor(Layout layout) {
    if (layout == Layout::Player) return Tag::PlayerTable;
    return layout == Layout::WideOutcome ? Tag::WidePenaltyTable : Tag::NarrowPenaltyTable;
}

// Every button made through here reports to the same method of the screen, so the tag has to say
// which one was tapped.
QVButton* reportingTo(Screen& screen, Tag tag, QVButton* button) {
    button->addTarget(&screen, &Screen::buttonTapped);
    button->setTag(tag);
    return button;
}

// Slots count from 0 in storage and from 1 on the screen, so slot 0 is shown with a 1.
std::string slotTitle(long slot) {
    return QXStringUtils::format("%s %ld", localized("SAVE").c_str(), slot + 1);
}

QVTableLayerCell* makeMenuRow(QVMenu* menu, QVTableLayer* table, const std::string& title) {
    // The lambda sets up a fresh row only. The title is set after it, because a reused row still
    // shows its old one.
    QVTableLayerCell* row = reuseRow(table, "cell", [&](QVTableLayerCell* fresh) {
        const ThemeManager* theme = ThemeManager::Instance();
        const Size size(table->getWidth(), menu->getRowHeight());
        fresh->setSeparatorColor(theme->cellSeparatorColor);
        addColorBlock(*fresh, theme->cellColor, {0, 1, size.width, size.height - 1});
        fresh->getTextLayer()->setFrame({Vec2::ZERO, size});
        fresh->getTextLayer()->setTextAlign(QXAlign::Center);
        fresh->getTextLayer()->setTextColor(theme->cellTextColor);
    });
    row->getTextLayer()->setText(title);
    return row;
}

/// A menu of rows under the navigation bar, in which a second tap on the button that opened it closes it. The menu is
/// gone by the time that `chosen` hears of a row.
void toggleRowMenu(QVLayer* host, Tag tag, std::vector<std::string> titles, std::function<void(long)> chosen) {
    // Only one of the screen's menus is open at a time.
    for (const Tag menuTag : {Tag::SlotMenu, Tag::ShareMenu}) {
        if (auto* open = host->getChildByTag<QVMenu>(menuTag)) {
            open->dismiss();
            // Only a menu with the same tag ends the call here. If the other menu was open, it is
            // dismissed and the new one still opens.
            if (menuTag == tag) return;
        }
    }

    QVMenu::Items rows;
    for (long row = 0; row < std::ssize(titles); ++row)
        rows.emplace_back(QXValue::Create()->init(static_cast<int>(row)));
    auto* menu = QVMenu::Create();
    menu->setRowHeight(slotRowHeight * QXDevice::baseScale);
    menu->setContainerOffset({0, ThemeManager::Instance()->navigationBarHeight()});
    menu->setLocalZOrder(frontmostZOrder - 1);
    menu->setDismissAnimation(QVActivityActionAnimation::Instant);
    menu->setTouchDepth(host->getTouchDepth() + 2);
    menu->setTag(tag);
    // The callback owns the titles, since the menu may ask for rows after this function has
    // returned. The items hold just row numbers, and the loop that makes them has to read the size
    // of `titles` before it is moved away.
    menu->showInLayer(
        host, std::move(rows),
        [titles = std::move(titles)](QVMenu* sender, QVTableLayer* table, long row) {
            return makeMenuRow(sender, table, titles.at(static_cast<size_t>(row)));
        },
        [chosen = std::move(chosen)](QVMenu* sender, long row) {
            // Removing the menu may drop the last reference to it, and with it this callback and
            // the `chosen` it holds. The extra reference keeps both alive until the call is over.
            const RefPtr held(sender);
            sender->removeFromParent();
            chosen(row);
        });
}

}  // namespace

// There is one constant for each list. A column refers to its constant and is told apart by that
// address, so a copy of a `Kind` would not be recognised.
struct SavedListColumn::Kind {
    // The stem and the slot key name data on the user's device. Changing either would cut existing
    // users off from their lists or their chosen slot.
    const char* fileStem;
    const char* slotKey;
    const char* promptKey;
    Tag slotTag;
    Tag addTag;
    Tag shareTag;
    Tag resetTag;
    Tag deleteTag;
};

const SavedListColumn::Kind SavedListColumn::playerKind{
    .fileStem = "player",
    .slotKey = "in.game.setting.user.key.last_player_save_number",
    .promptKey = "MESSAGE_input_player",
    .slotTag = Tag::PlayerSlot,
    .addTag = Tag::PlayerAdd,
    .shareTag = Tag::PlayerShare,
    .resetTag = Tag::PlayerReset,
    .deleteTag = Tag::PlayerDelete,
};

const SavedListColumn::Kind SavedListColumn::penaltyKind{
    .fileStem = "penalty",
    .slotKey = "in.game.setting.user.key.last_penalty_save_number",
    .promptKey = "MESSAGE_input_penalty",
    .slotTag = Tag::PenaltySlot,
    .addTag = Tag::PenaltyAdd,
    .shareTag = Tag::PenaltyShare,
    .resetTag = Tag::PenaltyReset,
    .deleteTag = Tag::PenaltyDelete,
};

SavedListColumn::~SavedListColumn() {
    // The timer's callback uses this column, so it must not fire after the column is gone. Both
    // columns share the key and the target, but they are members of the same screen and go
    // together.
    QXTimer::unschedule(reloadTimerKey, &screen_);
}

// The widgets

void SavedListColumn::show(QVLayer* parent, const Rect& frame, Layout layout) {
    // Kept for `cellForRow`, which makes the rows later.
    layout_ = layout;
    const float scale = QXDevice::baseScale;
    const float x = frame.minX();
    const float width = frame.size.width;

    const float slotHeight = (layout == Layout::WideOutcome ? wideSlotButtonHeight : slotBarHeight) * scale;
    // As y grows upward, the bar starts 40 below the top of the frame. The wide layout's button is
    // only 38 high, which leaves a gap of 2 above it.
    const Rect slotBar(x, frame.maxY() - slotBarHeight * scale, width, slotHeight);
    slotButton_ = reportingTo(screen_, kind_.slotTag, makeButton(slotBar, {}, slotTitle(slot()), Color::WHITE));
    addBackdrop(slotButton_, slotColor);
    parent->addChild(slotButton_);

    const Rect field(x, slotBar.minY() - fieldHeight * scale, width - addButtonWidth * scale, fieldHeight * scale);
    textField_ = QVTextField::Create()->init(field);
    textField_->setPlaceholder(localized(kind_.promptKey));
    parent->addChild(textField_);
    const Rect add(field.maxX(), field.minY(), addButtonWidth * scale, field.size.height);
    parent->addChild(reportingTo(screen_, kind_.addTag, makeButton(add, "res/table_btn.png", localized("ADD"))));

    // The table gets the height that is left below the field: at scale 1, a frame of 400 leaves
    // 400 - 40 - 35 = 325. The toolbar takes its 40 from within that, as the table's header.
    table_ = makeTable(&screen_, {frame.origin, {width, field.minY() - frame.minY()}},
                       layout == Layout::NarrowOutcome ? narrowSeparatorColor : slateGray);
    table_->setTag(tableTagFor(layout));
    table_->setTableHeaderLayer(makeToolbar(width));
    parent->addChild(table_);
}

QVLayer* SavedListColumn::makeToolbar(float width) {
    const ThemeManager* theme = ThemeManager::Instance();
    auto* toolbar = QVLayer::Create()->init({0, 0, width, toolbarHeight * QXDevice::baseScale});
    const auto addTool = [&](float x, Tag tag, const char* iconFile) {
        QVButton* tool = reportingTo(screen_, tag, makeButton({x, 0, width / 2, toolbar->getHeight()}, {}));
        // The toolbar lies inside the table, so touches have to pass through its buttons for a
        // drag that starts on one to scroll the list.
        tool->setSwallowsTouches(false);
        addBackdrop(tool, theme->buttonColor->getColor4B());
        // Half of the shorter side: a tool of 80 by 40 gets an icon of 20.
        const float iconSide = std::min(tool->getWidth(), tool->getHeight()) / 2;
        QVImageLayer* icon =
            addPicture(tool, iconFile, {tool->getContentSize().center(), {iconSide, iconSide}}, frontmostZOrder);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setColor(theme->buttonTextColor);
        toolbar->addChild(tool);
    };
    addTool(0, kind_.shareTag, "icon/share.png");
    addTool(width / 2, kind_.resetTag, "icon/delete.png");
    return toolbar;
}

// The entries and their slot are kept. After this, `load` and `addTypedEntry` need a new `show`,
// as they use the widgets unchecked, while `chooseSlot` tests for the missing button.
void SavedListColumn::forgetWidgets() {
    slotButton_ = nullptr;
    textField_ = nullptr;
    table_ = nullptr;
}

QVTableLayerCell* SavedListColumn::cellForRow(QVTableLayer* table, size_t row) {
    // A row's layout and width are fixed when it is made, so the mode is part of the identifier: a
    // row made in mode 1 is "cell_1" and is not reused in mode 2.
    const std::string identifier = QXStringUtils::format("cell_%d", static_cast<int>(screen_.getMode()));
    auto* cell = kindCast<SavedListCell>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!cell) {
        cell = SavedListCell::Create()->init(identifier, layout_, table->getWidth());
        // Targets are added only when a row is made, so that reusing it does not add them again.
        // The box gets a tag but no target.
        reportingTo(screen_, kind_.deleteTag, cell->getDeleteButton());
        if (QVButton* box = cell->getTickBox()) box->setTag(Tag::TickBox);
        if (QVStepperField* stepper = cell->getStepper()) {
            stepper->setTag(Tag::Stepper);
            stepper->addTarget(&screen_, &Screen::stepperValueChanged, QVControlEventValueChanged);
        }
    }
    cell->showEntry(items_[row]);
    return cell;
}

// The entries

void SavedListColumn::load() {
    // Remembers which slot the entries came from. Deleting, ticking and counting write back
    // through `source_`, so they reach that slot even if another has been chosen and its reload is
    // still waiting.
    source_ = currentSlot();
    items_ = source_.read();
    table_->reloadData();
}

void SavedListColumn::addTypedEntry() {
    textField_->resignFirstResponder();
    const std::string title = textField_->getText();
    if (title.empty()) return showNotice(localized(kind_.promptKey));
    // Appends to the slot chosen now, which the slot button already names, and not to `source_`,
    // which may lag behind it until the reload. The field is cleared only on success, so a title
    // that could not be saved need not be typed again.
    if (currentSlot().append({title})) {
        textField_->setText({});
    } else {
        showUnsavedNotice();
    }
    screen_.reloadTableData();
}

void SavedListColumn::removeEntries(const std::string& title) {
    // Entries are matched by title, so duplicates go together: deleting A from A, B, A leaves B.
    std::erase_if(items_, [&](InGameItemData* entry) { return entry->title() == title; });
    if (!source_.write(items_)) showUnsavedNotice();
    screen_.reloadTableData();
}

void SavedListColumn::toggleTick(size_t row) {
    InGameItemData* tapped = items_[row];
    for (InGameItemData* entry : items_) {
        if (entry->title() == tapped->title()) entry->setCount(Value(tapped->isTicked() ? 0 : 1));
    }
    if (!source_.write(items_)) showUnsavedNotice();
    screen_.reloadTableData();
}

// Changes the saved list and not `items_`; the reload brings the new count into view, or the saved
// one if writing failed.
void SavedListColumn::setCount(const std::string& title, int count) {
    if (!source_.setCount(title, count)) showUnsavedNotice();
    screen_.reloadTableData();
}

void SavedListColumn::reset() {
    // The slot is fixed when the question is asked, so the answer applies to that list whatever is
    // chosen since. The screen is held weakly: if it has gone by then, the list is still removed
    // and only the reload is left out.
    confirmReset([weakScreen = WeakRef(&screen_), list = currentSlot()] {
        if (!list.remove()) showUnsavedNotice();
        if (const auto screen = weakScreen.lock()) screen->reloadTableData();
    });
}

void SavedListColumn::toggleShareMenu() {
    using Target = Screen::DownloadTarget;
    const Target list = &kind_ == &playerKind ? Target::PlayerList : Target::PenaltyList;
    toggleRowMenu(screen_.getLayer(), Tag::ShareMenu, {localized("SHARE_AS_PICTURE"), localized("SHARE_TO_COMMUNITY")},
                  [this, list](long row) {
                      // The row numbers follow the order of the titles passed above: 0 is the
                      // picture, 1 the community.
                      if (row == 0) return sharePicture();
                      screen_.shareToCommunity(list);
                  });
}

void SavedListColumn::sharePicture() const {
    std::vector<std::string> rows;
    // Last entry first: A, B, C goes to the page as C, B, A. Counts and ticks are not passed on.
    for (auto entry = items_.rbegin(); entry != items_.rend(); ++entry) rows.push_back((*entry)->title());

    auto* page = ShareScreenShotLayer::Create()->init(ShareScreenShotLayerType::SavedList, std::move(rows));
    page->setTouchDepth(screen_.getLayer()->getTouchDepth() + 1);
    QVApplication::Instance()->keyWindow()->addChild(page);
    page->saveScreenShotJpg();
    page->shareScreenShot();
}

// The slots

int SavedListColumn::slot() const {
    // Read from the defaults on each call and not cached, so a choice stored by `chooseSlot`
    // counts at once for `fileName` too.
    return QXUserDefaults::Instance()->integerForKey(kind_.slotKey);
}

// Uses the stored number: the player list that is shown as slot 3 is in "player_2.plist".
std::string SavedListColumn::fileName() const {
    return QXStringUtils::format("%s_%d.plist", kind_.fileStem, slot());
}

void SavedListColumn::toggleSlotMenu() {
    std::vector<std::string> titles;
    for (int slot = 0; slot < slotCount; ++slot) titles.push_back(slotTitle(slot));
    // A row's number is the slot's number, as the titles are made in order from 0 to 7.
    toggleRowMenu(screen_.getLayer(), Tag::SlotMenu, std::move(titles),
                  [this](long slot) { chooseSlot(static_cast<int>(slot)); });
}

void SavedListColumn::chooseSlot(int slot) {
    QXUserDefaults::Instance()->setIntegerForKey(kind_.slotKey, slot);
    if (!QXUserDefaults::Instance()->synchronize()) showUnsavedNotice();
    if (slotButton_) slotButton_->setText(slotTitle(slot));
    // The button's text changes at once, the entries 0.05 seconds later. Until then `items_` and
    // `source_` still belong to the former slot. The destructor cancels this by the same key and
    // target, so the three must stay in step.
    QXTimer::scheduleOnce([this](float elapsed) { screen_.reloadTableData(elapsed); }, &screen_, reloadDelay,
                          reloadTimerKey);
}

}  // namespace game
