#include "game/setup/InGameSettingLayerController.h"

#include <algorithm>
#include <cmath>

#include "community/data/ZRNAdManager.h"
#include "community/data/ZRNNotificationName.h"
#include "community/data/records/ZRNItemData.h"
#include "community/data/records/ZRNItemDetailData.h"
#include "game/board/InGameLayerController.h"
#include "game/results/ShareScreenShotLayer.h"
#include "game/setup/DataManager.h"
#include "game/setup/Lottery.h"
#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/NavigationBar.h"
#include "game/shell/Prompts.h"
#include "game/shell/ThemeManager.h"
#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/MoveTo.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXTimer.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/ui/controls/QVSegmentedControl.h"
#include "qorvex/ui/controls/QVStepperField.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "qorvex/ui/text/QVTextField.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace game {

enum class InGameSettingLayerController::Tag {
    QuickWheels = 0,
    PlayerWheel = 1,
    SlotMenu = 2,
    Start = 3,
    PenaltyReset = 4,
    PlayerReset = 5,
    PenaltyShare = 6,
    PlayerShare = 7,
    PenaltySlot = 10,
    PlayerSlot = 11,
    PenaltyAdd = 12,
    PlayerAdd = 13,
    PenaltyDelete = 14,
    PlayerDelete = 15,
    Stepper = 16,
    TickBox = 17,
    ModeSegment = 18,
    NarrowPenaltyTable = 20,
    PlayerTable = 21,
    WidePenaltyTable = 22,
};

/// All that the player list and the outcome list differ in.
struct InGameSettingLayerController::ListKind {
    int slot() const { return QXUserDefaults::Instance()->integerForKey(slotKey); }

    const char* slotKey;
    const char* promptKey;
    Tag slotTag;
    Tag addTag;
    Tag shareTag;
    Tag resetTag;
    Tag deleteTag;
};

const InGameSettingLayerController::ListKind InGameSettingLayerController::playerKind{
    .slotKey = "in.game.setting.user.key.last_player_save_number",
    .promptKey = "MESSAGE_input_player",
    .slotTag = Tag::PlayerSlot,
    .addTag = Tag::PlayerAdd,
    .shareTag = Tag::PlayerShare,
    .resetTag = Tag::PlayerReset,
    .deleteTag = Tag::PlayerDelete,
};

const InGameSettingLayerController::ListKind InGameSettingLayerController::penaltyKind{
    .slotKey = "in.game.setting.user.key.last_penalty_save_number",
    .promptKey = "MESSAGE_input_penalty",
    .slotTag = Tag::PenaltySlot,
    .addTag = Tag::PenaltyAdd,
    .shareTag = Tag::PenaltyShare,
    .resetTag = Tag::PenaltyReset,
    .deleteTag = Tag::PenaltyDelete,
};

namespace {

constexpr char modeKey[] = "in.game.setting.user.key.last_game_mode";
constexpr const char* modeTitleKeys[] = {"QUICK_GAME_MODE", "PENALTY_GAME_MODE", "INPUT_GAME_MODE"};
constexpr const char* modeWords[] = {"quick", "penalty", "input"};

constexpr char reloadTimerKey[] = "inGameSetting ReloadTableData";
constexpr float reloadDelay = 0.05f;

constexpr int fewestPlayers = 2;
constexpr int mostPlayers = 100;
constexpr int slotCount = 8;
constexpr long playerWheel = 0;
constexpr long winnerWheel = 1;

// From the top of the screen down.
constexpr float segmentHeight = 40;
constexpr float titleHeight = 32;
constexpr float slotBarHeight = 40;
constexpr float fieldHeight = 35;
constexpr float toolbarHeight = 40;
constexpr float startBarHeight = 44;

constexpr float addButtonWidth = 50;
constexpr float wideSlotButtonHeight = 38;
constexpr float slotRowHeight = 48;
constexpr float slideDuration = 0.3f;

constexpr Color slotColor{51, 113, 177};
constexpr Color startColor{65, 188, 95};

std::string slotTitle(long slot) {
    return QXStringUtils::format("%s %ld", localized("SAVE").c_str(), slot + 1);
}

QVTableLayerCell* makeSlotRow(QVMenu* menu, QVTableLayer* table, long slot) {
    QVTableLayerCell* row = reuseRow(table, "cell", [&](QVTableLayerCell* fresh) {
        const ThemeManager* theme = ThemeManager::Instance();
        const Size size(table->getWidth(), menu->getRowHeight());
        fresh->setSeparatorColor(theme->cellSeparatorColor);
        auto* backdrop = ColorLayer::create(theme->cellColor->getColor4B(), {size.width, size.height - 1});
        backdrop->setPosition(0, 1);
        fresh->addChild(backdrop, backmostZOrder);
        fresh->getTextLayer()->setFrame({Vec2::ZERO, size});
        fresh->getTextLayer()->setTextAlign(QXAlign::Center);
        fresh->getTextLayer()->setTextColor(theme->cellTextColor);
    });
    row->getTextLayer()->setText(slotTitle(slot));
    return row;
}

}  // namespace

InGameSettingLayerController::InGameSettingLayerController()
    : settingData_(InGameSettingData::Create()->init(ValueMap())) {
    DataManager::Instance()->setPlayerCount(fewestPlayers);
    DataManager::Instance()->setPenaltyCount(1);
    QXNotificationCenter* center = QXNotificationCenter::Instance();
    center->addObserver(this, &InGameSettingLayerController::onDownloadSet, ZRNNotificationName::downloadSet);
    center->addObserver(this, &InGameSettingLayerController::onDownloadAdd, ZRNNotificationName::downloadAdd);
}

InGameSettingLayerController::~InGameSettingLayerController() {
    QXNotificationCenter::Instance()->removeAllObservers(this);
    QXTimer::unschedule(reloadTimerKey, this);
}

// The layout

void InGameSettingLayerController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    contentLayer_ = addPanel(getLayer(), {0, 0, width, height - ThemeManager::Instance()->navigationBarHeight()});
    addModeSegment();
    addPicture(contentLayer_, "res/ad_bg.png", {0, 0, width, ZRNAdManager::Instance()->bannerHeight()});
    reloadTableData();
}

void InGameSettingLayerController::addModeSegment() {
    QVSegmentedControl::Titles titles;
    for (const char* key : modeTitleKeys) titles.emplace_back(QXValue::Create()->init(localized(key)));
    const float height = segmentHeight * QXDevice::baseScale;
    modeSegment_ =
        QVSegmentedControl::Create()->init({0, contentLayer_->getHeight() - height, contentLayer_->getWidth(), height},
                                           titles, QVSegmentedControlTypeSkinned);
    modeSegment_->addTarget(this, &InGameSettingLayerController::segmentedValueChanged, QVControlEventValueChanged);

    const auto stored = static_cast<size_t>(QXUserDefaults::Instance()->integerForKey(modeKey));
    modeSegment_->setSelectedIndex(stored < titles.size() ? stored : 0);
    // Only now does its report count. It reports again as it enters the scene, and that builds the first layout.
    modeSegment_->setTag(Tag::ModeSegment);
    contentLayer_->addChild(modeSegment_, frontmostZOrder);
    segmentedValueChanged(modeSegment_);
}

void InGameSettingLayerController::segmentedValueChanged(Ref* sender) {
    if (tagOf<Tag>(sender) != Tag::ModeSegment) return;
    const auto index = static_cast<long>(modeSegment_->getSelectedIndex());
    if (std::exchange(lastSegmentIndex_, index) == index) return;
    setViewMode(static_cast<Mode>(index));
    if (mode_ != Mode::Quick) reloadTableData();
}

void InGameSettingLayerController::layerDidAppear(QXContext*) {
    setNavigationBarTitle(localized("APP_TITLE"));

    const Rect frame = Rect(0, 0, 1.8f, 1) * ThemeManager::Instance()->navigationBarHeight();
    QVButton* pill = makeButton(frame, {}, localized("START"), ZRCThemeManager::getColor("navigation")->getColor4B());
    const auto [width, height] = frame.size;
    addPlate(pill, {0.1f * width, 0.15f * height, 0.8f * width, 0.7f * height},
             ZRCThemeManager::getColor("navigation_text")->getColor4B(), 6 * QXDevice::baseScale);
    pill->addTarget(this, &InGameSettingLayerController::buttonTapped);
    pill->setTag(Tag::Start);
    pill->setUserObject(this);  // the bar can keep the pill longer than the stack keeps this screen
    setRightBarItem(this, pill);
}

void InGameSettingLayerController::setViewMode(Mode mode) {
    mode_ = mode;
    QXUserDefaults::Instance()->setIntegerForKey(modeKey, static_cast<int>(mode));
    QXUserDefaults::Instance()->synchronize();

    if (listLayer_) listLayer_->removeFromParent();
    const float scale = QXDevice::baseScale;
    const float banner = ZRNAdManager::Instance()->bannerHeight();
    const float width = contentLayer_->getWidth();
    listLayer_ =
        addPanel(contentLayer_, {0, banner, width, contentLayer_->getHeight() - banner - segmentHeight * scale});

    const float divide = (mode == Mode::Penalty ? 0.25f : 0.5f) * width;
    const auto resetSide = [&](Side& side, float x, float sideWidth) {
        side.slotButton = nullptr;
        side.textField = nullptr;
        side.table = nullptr;
        side.titleText =
            addText(listLayer_, {x, listLayer_->getHeight() - titleHeight * scale, sideWidth, titleHeight * scale}, {},
                    {.color = Color::WHITE, .size = 12, .align = QXAlign::Center});
    };
    resetSide(players_, 0, divide);
    resetSide(penalties_, divide, width - divide);

    switch (mode) {
    case Mode::Quick: addWheels(width); break;
    case Mode::Penalty:
        addWheels(divide);
        addList(penalties_, divide, width - divide, Tag::WidePenaltyTable, slateGray);
        break;
    case Mode::Input:
        addList(players_, 0, divide, Tag::PlayerTable, slateGray);
        addList(penalties_, divide, divide, Tag::NarrowPenaltyTable, {128, 128, 128});
        break;
    }
    if (mode != Mode::Quick) DataManager::Instance()->setPenaltyCount(tablePenaltyCount());
    addStartBar();
    updateTitleLabel();
}

QVButton* InGameSettingLayerController::addButton(QVLayer* parent, Tag tag, QVButton* button) {
    button->addTarget(this, &InGameSettingLayerController::buttonTapped);
    button->setTag(tag);
    parent->addChild(button);
    return button;
}

void InGameSettingLayerController::addWheels(float width) {
    // The counts may come from the lists, which know no such limits.
    DataManager* counts = DataManager::Instance();
    const int players = std::clamp(counts->getPlayerCount(), fewestPlayers, mostPlayers);
    const int winners = std::clamp(counts->getPenaltyCount(), 1, players - 1);
    counts->setPlayerCount(players);

    const float bottom = startBarHeight * QXDevice::baseScale;
    const float height = listLayer_->getHeight() - titleHeight * QXDevice::baseScale - bottom;
    auto* picker = QVPickerLayer::Create()->init({0, bottom, width, height}, QVPickerLayerStyleWheel);
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->setTag(mode_ == Mode::Quick ? Tag::QuickWheels : Tag::PlayerWheel);
    if (mode_ != Mode::Quick) picker->setRowHeight(static_cast<int>(heightForRowInPickerLayer(picker)));
    listLayer_->addChild(picker);

    picker->selectRowInComponent(players - fewestPlayers, playerWheel, false);
    if (mode_ == Mode::Quick) picker->selectRowInComponent(winners - 1, winnerWheel, false);
}

void InGameSettingLayerController::addList(Side& side, float x, float width, Tag tableTag, Color separator) {
    const float scale = QXDevice::baseScale;
    float y = listLayer_->getHeight() - (titleHeight + slotBarHeight) * scale;
    const float slotHeight = (mode_ == Mode::Penalty ? wideSlotButtonHeight : slotBarHeight) * scale;
    side.slotButton = makeButton({x, y, width, slotHeight}, {}, slotTitle(side.kind.slot()), Color::WHITE);
    addBackdrop(side.slotButton, slotColor);
    addButton(listLayer_, side.kind.slotTag, side.slotButton);

    y -= fieldHeight * scale;
    const Rect field(x, y, width - addButtonWidth * scale, fieldHeight * scale);
    side.textField = QVTextField::Create()->init(field);
    side.textField->setPlaceholder(localized(side.kind.promptKey));
    listLayer_->addChild(side.textField);
    addButton(listLayer_, side.kind.addTag,
              makeButton({field.maxX(), y, addButtonWidth * scale, field.size.height}, "res/table_btn.png",
                         localized("ADD")));

    side.table = makeTable(this, {x, startBarHeight * scale, width, y - startBarHeight * scale}, separator);
    side.table->setTag(tableTag);
    side.table->setTableHeaderLayer(makeToolbar(side, width));
    listLayer_->addChild(side.table);
}

QVLayer* InGameSettingLayerController::makeToolbar(const Side& side, float width) {
    const ThemeManager* theme = ThemeManager::Instance();
    auto* toolbar = QVLayer::Create()->init({0, 0, width, toolbarHeight * QXDevice::baseScale});
    const auto addTool = [&](float x, Tag tag, const char* iconFile) {
        QVButton* tool = makeButton({x, 0, width / 2, toolbar->getHeight()}, {});
        tool->setSwallowsTouches(false);
        addBackdrop(tool, theme->buttonColor->getColor4B());
        const float iconSide = std::min(tool->getWidth(), tool->getHeight()) / 2;
        QVImageLayer* icon =
            addPicture(tool, iconFile, {tool->getContentSize().center(), {iconSide, iconSide}}, frontmostZOrder);
        icon->setAnchorPoint({0.5f, 0.5f});
        icon->setColor(theme->buttonTextColor);
        addButton(toolbar, tag, tool);
    };
    addTool(0, side.kind.shareTag, "icon/share.png");
    addTool(width / 2, side.kind.resetTag, "icon/delete.png");
    return toolbar;
}

void InGameSettingLayerController::addStartBar() {
    QVButton* start = makeButton({0, 0, listLayer_->getWidth(), startBarHeight * QXDevice::baseScale}, {},
                                 localized("START"), Color::WHITE);
    start->setFont(QXFont::Create()->init(13));
    start->setTouchDepth(getLayer()->getTouchDepth() + 1);
    addBackdrop(start, startColor);
    addButton(listLayer_, Tag::Start, start);
}

void InGameSettingLayerController::updateTitleLabel() {
    if (!listLayer_) return;
    const DataManager* counts = DataManager::Instance();
    const auto title = [](const char* key, int count) {
        return QXStringUtils::format("%s (%d)", localized(key).c_str(), count);
    };
    players_.titleText->setText(title("PLAYER", counts->getPlayerCount()));
    penalties_.titleText->setText(
        title("PENALTY", mode_ == Mode::Penalty ? tablePenaltyCount() : counts->getPenaltyCount()));
}

void InGameSettingLayerController::show() {
    if (!contentLayer_) return;
    contentLayer_->runAction(Ease::out(MoveTo::create(slideDuration, Vec2::ZERO), 3));
    modeSegment_->runAction(
        MoveTo::create(slideDuration, {0, getLayerSize().height - segmentHeight * QXDevice::baseScale}));
}

void InGameSettingLayerController::hide() {
    if (!contentLayer_) return;
    const float segment = segmentHeight * QXDevice::baseScale;
    const float height = getLayerSize().height;
    contentLayer_->runAction(Ease::out(MoveTo::create(slideDuration, {0, segment - height}), 3));
    modeSegment_->runAction(MoveTo::create(slideDuration, {0, height - 2 * segment}));
}

void InGameSettingLayerController::buttonTapped(Ref* sender) {
    Global::Instance()->playSound(SoundType::Button);
    switch (tagOf<Tag>(sender)) {
    case Tag::Start: return startGame();
    case Tag::PlayerSlot: return toggleSlotMenu(players_);
    case Tag::PenaltySlot: return toggleSlotMenu(penalties_);
    case Tag::PlayerAdd: return addEntry(players_);
    case Tag::PenaltyAdd: return addEntry(penalties_);
    case Tag::PlayerShare: return shareList(players_);
    case Tag::PenaltyShare: return shareList(penalties_);
    case Tag::PlayerReset: return resetList(players_);
    case Tag::PenaltyReset: return resetList(penalties_);
    case Tag::PlayerDelete: return removeEntries(players_, sender);
    case Tag::PenaltyDelete: return removeEntries(penalties_, sender);
    default: return;
    }
}

// Starting a game

void InGameSettingLayerController::startGame() {
    // While a game is sliding in, a second tap would stack another on top of it.
    QVNavigationController* stack = getNavigationController();
    if (!stack || stack->getTopLayerController() != this) return;

    DataManager* counts = DataManager::Instance();
    const InGameItemList players =
        mode_ == Mode::Input ? tickedPlayers(players_.items) : numberedPlayers(counts->getPlayerCount());
    const InGameItemList outcomes = mode_ == Mode::Quick ? drawWinners(counts->getPenaltyCount(), players.size())
                                                         : drawOutcomes(currentSlot(penalties_).read(), players.size());
    if (mode_ == Mode::Input) counts->setPenaltyCount(static_cast<int>(penalties_.items.size()));

    settingData_->setPenaltyType(Value(modeWords[static_cast<int>(mode_)]));
    settingData_->setPlayerGameItemList(players);
    settingData_->setPenaltyGameItemList(outcomes);
    if (players.size() < outcomes.size()) return showNotice(localized("MESSAGE_more_penalties_than_players"));
    if (counts->getPenaltyCount() == 0) return showNotice(localized("MESSAGE_no_penalties_selected"));

    counts->setRemaindingPlayerCount(counts->getPlayerCount());
    counts->setPenaltyCount(mode_ == Mode::Penalty ? tablePenaltyCount() : counts->getPenaltyCount());
    stack->pushLayerController(InGameLayerController::Create()->init(settingData_), true);
}

// The wheels

float InGameSettingLayerController::heightForRowInPickerLayer(QVPickerLayer*) {
    return 50 * QXDevice::baseScale;
}

long InGameSettingLayerController::numberOfComponentsInPickerLayer(QVPickerLayer*) {
    return mode_ == Mode::Quick ? 2 : 1;
}

float InGameSettingLayerController::pickerLayerWidthForComponent(QVPickerLayer* picker, long component) {
    if (mode_ != Mode::Quick) return std::round(picker->getWidth());
    return component == playerWheel || component == winnerWheel ? std::round(picker->getWidth() / 2) : 0;
}

long InGameSettingLayerController::pickerLayerNumberOfRowsInComponent(QVPickerLayer*, long component) {
    if (component == playerWheel) return mostPlayers - fewestPlayers + 1;
    return std::max(DataManager::Instance()->getPlayerCount() - 1, 0);
}

QVLayer* InGameSettingLayerController::pickerLayerLayerForComponentInRect(QVPickerLayer*, long, const Rect& rect) {
    auto* number = QVText::Create()->init(rect);
    number->setFont(QXFont::Create()->init(14));
    number->setTextAlign(QXAlign::Center);
    return number;
}

void InGameSettingLayerController::pickerLayerSetDataForLayerRowInComponent(QVPickerLayer*, QVLayer* layer, long row,
                                                                            long component) {
    static_cast<QVText*>(layer)->setText(std::to_string(row + (component == playerWheel ? fewestPlayers : 1)));
}

void InGameSettingLayerController::pickerLayerDidSelectRowInComponent(QVPickerLayer* picker, long row, long component) {
    DataManager* counts = DataManager::Instance();
    if (component == playerWheel) {
        const int players = static_cast<int>(row) + fewestPlayers;
        counts->setPlayerCount(players);
        if (mode_ == Mode::Quick) counts->setPenaltyCount(std::min(counts->getPenaltyCount(), players - 1));
        picker->reloadData();
    } else if (mode_ == Mode::Quick) {
        counts->setPenaltyCount(static_cast<int>(row) + 1);
    }
    updateTitleLabel();
}

void InGameSettingLayerController::pickerLayerDidClickRowInComponent(QVPickerLayer* picker, long row, long component) {
    pickerLayerDidSelectRowInComponent(picker, row, component);
}

// The tables

InGameSettingLayerController::Side& InGameSettingLayerController::sideOf(const QVTableLayer* table) {
    return tagOf<Tag>(table) == Tag::PlayerTable ? players_ : penalties_;
}

SavedListCell::Layout InGameSettingLayerController::rowLayoutOf(const QVTableLayer* table) {
    if (&sideOf(table) == &players_) return SavedListCell::Layout::Player;
    return mode_ == Mode::Input ? SavedListCell::Layout::NarrowOutcome : SavedListCell::Layout::WideOutcome;
}

long InGameSettingLayerController::tableLayerNumberOfRowsInSection(QVTableLayer* table, long) {
    return std::ssize(sideOf(table).items);
}

float InGameSettingLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath*) {
    return SavedListCell::heightFor(rowLayoutOf(table));
}

QVTableLayerCell* InGameSettingLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table,
                                                                                QXIndexPath* path) {
    const Side& side = sideOf(table);
    const std::string identifier = QXStringUtils::format("cell_%d", static_cast<int>(mode_));
    auto* row = kindCast<SavedListCell>(table->dequeueReusableCellWithIdentifier(identifier));
    if (!row) {
        row = SavedListCell::Create()->init(identifier, rowLayoutOf(table), table->getWidth());
        row->getDeleteButton()->setTag(side.kind.deleteTag);
        row->getDeleteButton()->addTarget(this, &InGameSettingLayerController::buttonTapped);
        if (QVButton* box = row->getTickBox()) box->setTag(Tag::TickBox);
        if (QVStepperField* stepper = row->getStepper()) {
            stepper->setTag(Tag::Stepper);
            stepper->addTarget(this, &InGameSettingLayerController::stepperValueChanged, QVControlEventValueChanged);
        }
    }
    row->showEntry(side.items[path->row]);
    return row;
}

void InGameSettingLayerController::tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    if (table != players_.table) return;
    InGameItemData* tapped = players_.items[path->row];
    for (InGameItemData* entry : players_.items) {
        if (entry->title() == tapped->title()) entry->setCount(Value(tapped->isTicked() ? 0 : 1));
    }
    players_.source.write(players_.items);
    reloadTableData();
}

// The lists. After any change they are loaded again, so what is shown is what was saved, also when saving failed.

std::string InGameSettingLayerController::getPlayerFileName() const {
    return mode_ == Mode::Input ? QXStringUtils::format("player_%d.plist", playerKind.slot()) : std::string();
}

std::string InGameSettingLayerController::getPenaltyFileName() const {
    return QXStringUtils::format("penalty_%d.plist", penaltyKind.slot());
}

SavedList InGameSettingLayerController::currentSlot(const Side& side) const {
    return SavedList(&side == &players_ ? getPlayerFileName() : getPenaltyFileName());
}

int InGameSettingLayerController::tablePlayerCount() const {
    return static_cast<int>(
        std::ranges::count_if(players_.items, [](InGameItemData* entry) { return entry->isTicked(); }));
}

int InGameSettingLayerController::tablePenaltyCount() const {
    int sum = 0;
    for (InGameItemData* entry : penalties_.items) sum += entry->copies();
    return sum;
}

bool InGameSettingLayerController::existPenaltyTitle(const std::string& title) const {
    return penalties_.table &&
           std::ranges::any_of(penalties_.items, [&](InGameItemData* entry) { return entry->title() == title; });
}

void InGameSettingLayerController::reloadTableData(float) {
    for (Side* side : {&players_, &penalties_}) {
        if (!side->table) continue;
        side->source = currentSlot(*side);
        side->items = side->source.read();
        side->table->reloadData();
    }
    if (players_.table) DataManager::Instance()->setPlayerCount(tablePlayerCount());
    if (penalties_.table) DataManager::Instance()->setPenaltyCount(tablePenaltyCount());
    updateTitleLabel();
}

void InGameSettingLayerController::addEntry(Side& side) {
    side.textField->resignFirstResponder();
    const std::string title = side.textField->getText();
    if (title.empty()) return showNotice(localized(side.kind.promptKey));
    if (currentSlot(side).append({title})) side.textField->setText({});
    reloadTableData();
}

void InGameSettingLayerController::removeEntries(Side& side, Ref* deleteButton) {
    const std::string title = entryTitleOf(deleteButton);
    std::erase_if(side.items, [&](InGameItemData* entry) { return entry->title() == title; });
    side.source.write(side.items);
    reloadTableData();
}

void InGameSettingLayerController::stepperValueChanged(Ref* sender) {
    penalties_.source.setCount(entryTitleOf(sender),
                               static_cast<int>(static_cast<QVStepperField*>(sender)->getValue()));
    reloadTableData();
}

void InGameSettingLayerController::resetList(Side& side) {
    confirmReset([self = WeakRef(this), list = currentSlot(side)] {
        list.remove();
        if (const auto screen = self.lock()) screen->reloadTableData();
    });
}

void InGameSettingLayerController::shareList(const Side& side) {
    std::vector<std::string> rows;
    for (auto entry = side.items.rbegin(); entry != side.items.rend(); ++entry) rows.push_back((*entry)->title());

    auto* page = ShareScreenShotLayer::Create()->init(ShareScreenShotLayerType::SavedList, std::move(rows));
    page->setTouchDepth(getLayer()->getTouchDepth() + 1);
    QVApplication::Instance()->keyWindow()->addChild(page);
    page->saveScreenShotJpg();
    page->shareScreenShot();
}

void InGameSettingLayerController::toggleSlotMenu(Side& side) {
    if (auto* open = getLayer()->getChildByTag<QVMenu>(Tag::SlotMenu)) return open->dismiss();

    QVMenu::Items slots;
    for (int slot = 0; slot < slotCount; ++slot) slots.emplace_back(QXValue::Create()->init(slot));
    auto* menu = QVMenu::Create();
    menu->setRowHeight(slotRowHeight * QXDevice::baseScale);
    menu->setContainerOffset({0, ThemeManager::Instance()->navigationBarHeight()});
    menu->setLocalZOrder(frontmostZOrder - 1);
    menu->setDismissAnimation(QVActivityActionAnimation::Instant);
    menu->setTouchDepth(getLayer()->getTouchDepth() + 2);
    menu->setTag(Tag::SlotMenu);
    menu->showInLayer(getLayer(), std::move(slots), makeSlotRow, [this, &side](QVMenu* sender, long slot) {
        chooseSlot(side, static_cast<int>(slot));
        sender->removeFromParent();
    });
}

void InGameSettingLayerController::chooseSlot(Side& side, int slot) {
    QXUserDefaults::Instance()->setIntegerForKey(side.kind.slotKey, slot);
    QXUserDefaults::Instance()->synchronize();
    if (side.slotButton) side.slotButton->setText(slotTitle(slot));
    QXTimer::scheduleOnce([this](float elapsed) { reloadTableData(elapsed); }, this, reloadDelay, reloadTimerKey);
}

void InGameSettingLayerController::onDownloadSet(Ref* object) {
    takeDownload(object, &SavedList::replace);
}

void InGameSettingLayerController::onDownloadAdd(Ref* object) {
    takeDownload(object, &SavedList::append);
}

void InGameSettingLayerController::takeDownload(Ref* object,
                                                bool (SavedList::*store)(const std::vector<std::string>&) const) {
    auto* set = kindCast<ZRNItemData>(object);
    const bool isForPlayers = downloadTarget_ == DownloadTarget::PlayerList;
    if (!set || (!isForPlayers && downloadTarget_ != DownloadTarget::PenaltyList)) return;

    std::vector<std::string> titles;
    for (ZRNItemDetailData* entry : set->getItemDetailDataList()) titles.push_back(entry->getTitle().asString());
    if ((currentSlot(isForPlayers ? players_ : penalties_).*store)(titles)) reloadTableData();
}

}  // namespace game
