/*
 * Lets the user set up a game in one of three modes and pushes the game screen. A change of
 * segment reaches `setViewMode`, which throws away the list layer and builds the wheels and
 * columns of the new mode. Wheels and lists write their counts to the shared `DataManager`, from
 * which the titles and `startGame` read them. Sets downloaded from the community arrive as
 * notifications, are written to a saved list and then loaded through `reloadTableData`, as after a
 * change of mode.
 */
#include "game/setup/InGameSettingLayerController.h"

#include <algorithm>
#include <cmath>

#include "community/data/ZRNAdManager.h"
#include "community/data/ZRNNotificationName.h"
#include "community/data/records/ZRNItemData.h"
#include "community/data/records/ZRNItemDetailData.h"
#include "community/screens/root/ZRNMenuActivityAction.h"
#include "game/board/InGameLayerController.h"
#include "game/setup/DataManager.h"
#include "game/setup/Lottery.h"
#include "game/shell/Global.h"
#include "game/shell/LayerParts.h"
#include "game/shell/NavigationBar.h"
#include "game/shell/Prompts.h"
#include "game/shell/ThemeManager.h"
#include "platform/engine/actions/Ease.h"
#include "platform/engine/actions/MoveTo.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/ui/controls/QVSegmentedControl.h"
#include "qorvex/ui/controls/QVStepperField.h"
#include "service/core/theme/ZRCThemeManager.h"

namespace game {

namespace {

constexpr char modeKey[] = "in.game.setting.user.key.last_game_mode";
// Both arrays are indexed by the number of a `Mode`, which is also the segment's index and the
// value stored under `modeKey`. Their order must match the enum, and reordering them would change
// the meaning of modes already stored.
constexpr const char* modeTitleKeys[] = {"QUICK_GAME_MODE", "PENALTY_GAME_MODE", "INPUT_GAME_MODE"};
constexpr const char* modeWords[] = {"quick", "penalty", "input"};

constexpr int fewestPlayers = 2;
constexpr int mostPlayers = 100;
// Component numbers of the picker. The winner wheel exists in quick mode only.
constexpr long playerWheel = 0;
constexpr long winnerWheel = 1;

// From the top of the screen down.
constexpr float segmentHeight = 40;
constexpr float titleHeight = 32;
constexpr float startBarHeight = 44;

constexpr float slideDuration = 0.3f;

constexpr Color startColor{65, 188, 95};

}  // namespace

InGameSettingLayerController::InGameSettingLayerController()
    : settingData_(InGameSettingData::Create()->init(ValueMap())) {
    // The smallest game, two players and one winner. It replaces whatever counts the shared
    // `DataManager` still held, and is set before any layout reads them.
    DataManager::Instance()->setPlayerCount(fewestPlayers);
    DataManager::Instance()->setPenaltyCount(1);
    QXNotificationCenter* center = QXNotificationCenter::Instance();
    center->addObserver(this, &InGameSettingLayerController::onDownloadSet, ZRNNotificationName::downloadSet);
    center->addObserver(this, &InGameSettingLayerController::onDownloadAdd, ZRNNotificationName::downloadAdd);
}

InGameSettingLayerController::~InGameSettingLayerController() {
    // The centre was given a bare `this` for both observers, so they have to go before the object
    // does.
    QXNotificationCenter::Instance()->removeAllObservers(this);
}

// The layout

void InGameSettingLayerController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    // Comes first because the mode segment and the banner picture are both placed inside this
    // panel and measured from it.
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

    // The cast turns a negative number into a huge one, so the single comparison below rejects
    // both ends: a stored -1 or 7 selects segment 0, quick mode.
    const auto stored = static_cast<size_t>(QXUserDefaults::Instance()->integerForKey(modeKey));
    modeSegment_->setSelectedIndex(stored < titles.size() ? stored : 0);
    // Only now does its report count. It reports again as it enters the scene, and that builds the first layout.
    modeSegment_->setTag(Tag::ModeSegment);
    contentLayer_->addChild(modeSegment_, frontmostZOrder);
    // Builds the layout if the control has not reported by now. If it has, the index is unchanged
    // and the call returns early.
    segmentedValueChanged(modeSegment_);
}

void InGameSettingLayerController::segmentedValueChanged(Ref* sender) {
    if (tagOf<Tag>(sender) != Tag::ModeSegment) return;
    const auto index = static_cast<long>(modeSegment_->getSelectedIndex());
    // Stores the new index and compares the old one in a single step. A repeated report of the
    // same segment therefore stops here instead of rebuilding the list layer.
    if (std::exchange(lastSegmentIndex_, index) == index) return;
    setViewMode(static_cast<Mode>(index));
    // Quick mode shows no list, so its counts stay with the wheels.
    if (mode_ != Mode::Quick) reloadTableData();
}

void InGameSettingLayerController::layerDidAppear(QXContext*) {
    setNavigationBarTitle(localized("APP_TITLE"));

    // The frame is 1.8 times as wide as the bar is high, and the plate is inset by 10% at the
    // sides and 15% above and below. A bar 100 high gives a pill of 180 by 100 with a plate of 144
    // by 70.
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
    // The first layout only restores the stored mode, or repairs a damaged one: the user has changed nothing.
    const bool isFirstLayout = !listLayer_;
    mode_ = mode;
    QXUserDefaults::Instance()->setIntegerForKey(modeKey, static_cast<int>(mode));
    if (!QXUserDefaults::Instance()->synchronize() && !isFirstLayout) showUnsavedNotice();

    // The columns' widgets sit in the layer being removed, so both columns must drop them before
    // new ones are shown. Until a column is shown again, `reloadTableData` passes it over.
    if (listLayer_) listLayer_->removeFromParent();
    players_.forgetWidgets();
    penalties_.forgetWidgets();

    const float scale = QXDevice::baseScale;
    const float banner = ZRNAdManager::Instance()->bannerHeight();
    const float width = contentLayer_->getWidth();
    listLayer_ =
        addPanel(contentLayer_, {0, banner, width, contentLayer_->getHeight() - banner - segmentHeight * scale});

    // Penalty mode gives the single wheel a quarter of the width and leaves the rest to the wide
    // outcome rows: 80 and 240 of 320. The other modes split it in half.
    const float divide = (mode == Mode::Penalty ? 0.25f : 0.5f) * width;
    // What remains between the START bar at the bottom and the titles at the top. At scale 1, a
    // layer 400 high leaves 400 - 32 - 44 = 324, so the lists span 44 to 368 and the titles 368 to
    // 400.
    const float height = listLayer_->getHeight() - (titleHeight + startBarHeight) * scale;
    const Rect left(0, startBarHeight * scale, divide, height);
    const Rect right(divide, startBarHeight * scale, width - divide, height);
    const auto addTitleAbove = [&](const Rect& side) {
        return addText(listLayer_, {side.minX(), side.maxY(), side.size.width, titleHeight * scale}, {},
                       {.color = Color::WHITE, .size = 12, .align = QXAlign::Center});
    };
    playerTitleText_ = addTitleAbove(left);
    penaltyTitleText_ = addTitleAbove(right);

    switch (mode) {
    // One picker spans both halves. Its two components are half its width each, which puts them
    // under their titles.
    case Mode::Quick: addWheels({left.origin, {width, height}}); break;
    case Mode::Penalty:
        addWheels(left);
        penalties_.show(listLayer_, right, SavedListCell::Layout::WideOutcome);
        break;
    case Mode::Input:
        players_.show(listLayer_, left, SavedListCell::Layout::Player);
        penalties_.show(listLayer_, right, SavedListCell::Layout::NarrowOutcome);
        break;
    }
    // Replaces a winner count left over from quick mode with the sum of the outcomes' copies.
    if (mode != Mode::Quick) DataManager::Instance()->setPenaltyCount(tablePenaltyCount());
    addStartBar();
    updateTitleLabel();
}

void InGameSettingLayerController::addWheels(const Rect& frame) {
    // The counts may come from the lists, which know no such limits.
    DataManager* counts = DataManager::Instance();
    const int players = std::clamp(counts->getPlayerCount(), fewestPlayers, mostPlayers);
    // `players` is at least 2 here, so the upper bound never drops below 1, as `std::clamp`
    // requires. With no player ticked in the list before, the wheels start at 2 players and 1
    // winner.
    const int winners = std::clamp(counts->getPenaltyCount(), 1, players - 1);
    // Written back before the picker exists, because the winner wheel takes its number of rows
    // from this count.
    counts->setPlayerCount(players);

    auto* picker = QVPickerLayer::Create()->init(frame, QVPickerLayerStyleWheel);
    // The picker's questions are answered according to `mode_`, so `setViewMode` has to set that
    // before it calls this method.
    picker->setDataSource(this);
    picker->setDelegate(this);
    picker->setTag(mode_ == Mode::Quick ? Tag::QuickWheels : Tag::PlayerWheel);
    if (mode_ != Mode::Quick) picker->setRowHeight(static_cast<int>(heightForRowInPickerLayer(picker)));
    listLayer_->addChild(picker);

    // Rows count from 0 while the wheels start at 2 players and 1 winner: 5 players is row 3, and
    // 4 winners is also row 3.
    picker->selectRowInComponent(players - fewestPlayers, playerWheel, false);
    if (mode_ == Mode::Quick) picker->selectRowInComponent(winners - 1, winnerWheel, false);
}

void InGameSettingLayerController::addStartBar() {
    QVButton* start = makeButton({0, 0, listLayer_->getWidth(), startBarHeight * QXDevice::baseScale}, {},
                                 localized("START"), Color::WHITE);
    start->setFont(QXFont::Create()->init(13));
    start->setTouchDepth(getLayer()->getTouchDepth() + 1);
    addBackdrop(start, startColor);
    start->addTarget(this, &InGameSettingLayerController::buttonTapped);
    start->setTag(Tag::Start);
    listLayer_->addChild(start);
}

void InGameSettingLayerController::updateTitleLabel() {
    // The two title texts are created along with this layer and have no use before it.
    if (!listLayer_) return;
    const DataManager* counts = DataManager::Instance();
    const auto title = [](const char* key, int count) {
        return QXStringUtils::format("%s (%d)", localized(key).c_str(), count);
    };
    playerTitleText_->setText(title("PLAYER", counts->getPlayerCount()));
    // Penalty mode sums the copies in the list afresh. Otherwise the stored count is shown, which
    // means winners in quick mode.
    penaltyTitleText_->setText(
        title("PENALTY", mode_ == Mode::Penalty ? tablePenaltyCount() : counts->getPenaltyCount()));
}

void InGameSettingLayerController::show() {
    // The segment is created while the screen loads, right after this panel, so one check covers
    // both.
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
    case Tag::PlayerSlot: return players_.toggleSlotMenu();
    case Tag::PenaltySlot: return penalties_.toggleSlotMenu();
    case Tag::PlayerAdd: return players_.addTypedEntry();
    case Tag::PenaltyAdd: return penalties_.addTypedEntry();
    case Tag::PlayerShare: return players_.toggleShareMenu();
    case Tag::PenaltyShare: return penalties_.toggleShareMenu();
    case Tag::PlayerReset: return players_.reset();
    case Tag::PenaltyReset: return penalties_.reset();
    // A delete button names its entry by title, not by row number.
    case Tag::PlayerDelete: return players_.removeEntries(entryTitleOf(sender));
    case Tag::PenaltyDelete: return penalties_.removeEntries(entryTitleOf(sender));
    default: return;
    }
}

// Starting a game

void InGameSettingLayerController::startGame() {
    // While a game is sliding in, a second tap would stack another on top of it.
    QVNavigationController* stack = getNavigationController();
    if (!stack || stack->getTopLayerController() != this) return;

    DataManager* counts = DataManager::Instance();
    // Input mode plays the ticked entries by name. The other two have no player list and number
    // their players up to the count on the wheel.
    const InGameItemList players =
        mode_ == Mode::Input ? tickedPlayers(players_.items()) : numberedPlayers(counts->getPlayerCount());
    // Quick mode draws from the winner count. The others read the outcomes from the current slot's
    // saved list rather than from the items on screen, so an edit counts once it is stored.
    const InGameItemList outcomes = mode_ == Mode::Quick
                                        ? drawWinners(counts->getPenaltyCount(), players.size())
                                        : drawOutcomes(penalties_.currentSlot().read(), players.size());
    if (mode_ == Mode::Input) counts->setPenaltyCount(static_cast<int>(penalties_.items().size()));

    // The record is filled before the checks, so a refused start changes it as well. That has no
    // lasting effect, since the next START writes all three fields again.
    settingData_->setPenaltyType(Value(modeWords[static_cast<int>(mode_)]));
    settingData_->setPlayerGameItemList(players);
    settingData_->setPenaltyGameItemList(outcomes);
    // Equal numbers may play: 3 outcomes for 3 players pass, 4 are refused.
    if (players.size() < outcomes.size()) return showNotice(localized("MESSAGE_more_penalties_than_players"));
    if (counts->getPenaltyCount() == 0) return showNotice(localized("MESSAGE_no_penalties_selected"));

    // Both remaining counts must be full when a game begins. Setting the penalty count, even to
    // its present value, does this for the second one, because the setter also resets the
    // remaining count.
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

// The only wheel of penalty mode takes the full width. In quick mode each of the two gets half,
// and any other component gets none.
float InGameSettingLayerController::pickerLayerWidthForComponent(QVPickerLayer* picker, long component) {
    if (mode_ != Mode::Quick) return std::round(picker->getWidth());
    return component == playerWheel || component == winnerWheel ? std::round(picker->getWidth() / 2) : 0;
}

long InGameSettingLayerController::pickerLayerNumberOfRowsInComponent(QVPickerLayer*, long component) {
    // Both ends count: 2 to 100 players make 99 rows.
    if (component == playerWheel) return mostPlayers - fewestPlayers + 1;
    // At least one player must not win, so 5 players offer 1 to 4 winners. The lower bound of 0
    // prevents a negative number of rows when there are no players.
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
    // The reverse of the offsets in `addWheels`: row 3 reads 5 on the player wheel and 4 on the
    // winner wheel.
    static_cast<QVText*>(layer)->setText(std::to_string(row + (component == playerWheel ? fewestPlayers : 1)));
}

void InGameSettingLayerController::pickerLayerDidSelectRowInComponent(QVPickerLayer* picker, long row, long component) {
    DataManager* counts = DataManager::Instance();
    if (component == playerWheel) {
        const int players = static_cast<int>(row) + fewestPlayers;
        counts->setPlayerCount(players);
        // Fewer players can leave too many winners: going from 5 players with 4 winners to 3
        // players lowers the winners to 2. Penalty mode skips this, as its count belongs to the
        // outcome list.
        if (mode_ == Mode::Quick) counts->setPenaltyCount(std::min(counts->getPenaltyCount(), players - 1));
        // The winner wheel's length depends on the player count, so the reload has to follow the
        // new count.
        picker->reloadData();
    } else if (mode_ == Mode::Quick) {
        counts->setPenaltyCount(static_cast<int>(row) + 1);
    }
    updateTitleLabel();
}

void InGameSettingLayerController::pickerLayerDidClickRowInComponent(QVPickerLayer* picker, long row, long component) {
    pickerLayerDidSelectRowInComponent(picker, row, component);
}

// The lists

SavedListColumn& InGameSettingLayerController::columnOf(const QVTableLayer* table) {
    // Any table without the player tag is taken for the outcome table.
    return tagOf<Tag>(table) == Tag::PlayerTable ? players_ : penalties_;
}

long InGameSettingLayerController::tableLayerNumberOfRowsInSection(QVTableLayer* table, long) {
    return std::ssize(columnOf(table).items());
}

float InGameSettingLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer* table, QXIndexPath*) {
    return columnOf(table).rowHeight();
}

QVTableLayerCell* InGameSettingLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table,
                                                                                QXIndexPath* path) {
    return columnOf(table).cellForRow(table, path->row);
}

void InGameSettingLayerController::tableLayerDidSelectRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    // Only players can be ticked by a tap on the row; an outcome's count is changed through its
    // stepper.
    if (tagOf<Tag>(table) == Tag::PlayerTable) players_.toggleTick(path->row);
}

void InGameSettingLayerController::stepperValueChanged(Ref* sender) {
    penalties_.setCount(entryTitleOf(sender), static_cast<int>(static_cast<QVStepperField*>(sender)->getValue()));
}

std::string InGameSettingLayerController::getPlayerFileName() const {
    // Empty outside input mode, the only one that shows the player list. A caller that needs the
    // name has to switch modes first, as `takeDownload` does.
    return mode_ == Mode::Input ? players_.fileName() : std::string();
}

std::string InGameSettingLayerController::getPenaltyFileName() const {
    return penalties_.fileName();
}

int InGameSettingLayerController::tablePlayerCount() const {
    return static_cast<int>(
        std::ranges::count_if(players_.items(), [](InGameItemData* entry) { return entry->isTicked(); }));
}

int InGameSettingLayerController::tablePenaltyCount() const {
    // Counts copies, not entries: outcomes with 2, 0 and 5 copies make 7.
    return totalCopies(penalties_.items());
}

bool InGameSettingLayerController::existPenaltyTitle(const std::string& title) const {
    return penalties_.isShown() && hasTitle(penalties_.items(), title);
}

// Loads the lists on screen and derives their counts from them, then renews the titles, which show
// those counts. In penalty mode the player list is hidden, so the count set on the wheel is kept.
void InGameSettingLayerController::reloadTableData(float) {
    if (players_.isShown()) {
        players_.load();
        DataManager::Instance()->setPlayerCount(tablePlayerCount());
    }
    if (penalties_.isShown()) {
        penalties_.load();
        DataManager::Instance()->setPenaltyCount(tablePenaltyCount());
    }
    updateTitleLabel();
}

void InGameSettingLayerController::onDownloadSet(Ref* object) {
    takeDownload(object, &SavedList::replace);
}

void InGameSettingLayerController::onDownloadAdd(Ref* object) {
    takeDownload(object, &SavedList::append);
}

// Both download notifications end here and differ in `store`, which either replaces the saved list
// or appends to it. The target comes from `downloadTarget_`, set when the community was opened;
// without a list as target, or with an object of another kind, nothing happens.
void InGameSettingLayerController::takeDownload(Ref* object,
                                                bool (SavedList::*store)(const std::vector<std::string>&) const) {
    auto* set = kindCast<ZRNItemData>(object);
    const bool isForPlayers = downloadTarget_ == DownloadTarget::PlayerList;
    if (!set || (!isForPlayers && downloadTarget_ != DownloadTarget::PenaltyList)) return;

    // The list must be shown, or what was taken would not be seen, nor played.
    const Mode shown = isForPlayers ? Mode::Input : Mode::Penalty;
    // Players force input mode from either of the others. Outcomes leave quick mode for penalty
    // mode, but stay in input mode, which shows them too.
    if (mode_ == Mode::Quick || (isForPlayers && mode_ != Mode::Input)) {
        modeSegment_->setSelectedIndex(static_cast<long>(shown));
        // Switches the layout at once, because the file name below depends on the mode. Should the
        // control have reported the change itself, this call does nothing.
        segmentedValueChanged(modeSegment_);
    }

    std::vector<std::string> titles;
    // Only the titles are taken over from the downloaded entries.
    for (ZRNItemDetailData* entry : set->getItemDetailDataList()) titles.push_back(entry->getTitle().asString());
    const SavedList list(isForPlayers ? getPlayerFileName() : getPenaltyFileName());
    // If storing fails, the user is told and the list on screen is not reloaded.
    if (!(list.*store)(titles)) return showUnsavedNotice();
    reloadTableData();
}

// The community

namespace {

ZRNItemData* makeSharedSet(const InGameItemList& entries) {
    auto* set = ZRNItemData::Create()->init(ValueMap());
    for (InGameItemData* entry : entries) {
        auto* shared = ZRNItemDetailData::Create()->init(ValueMap());
        shared->setTitle(Value(entry->title()));
        // The count travels as text, already limited to the range of `copies`.
        shared->setCount(Value(std::to_string(entry->copies())));
        set->addInGameItem(shared);
    }
    // Has to follow the loop, so that the detail list receives all the entries added there.
    set->setItemDetailList(set->getGameItemList());
    return set;
}

}  // namespace

void InGameSettingLayerController::openCommunity() {
    // Set before the sheet opens, since a download does not say which list it is for. Whatever is
    // fetched this way goes to the outcomes.
    downloadTarget_ = DownloadTarget::PenaltyList;
    const auto entry = EntranceSheet::makeEntry;
    const EntranceSheet::Items entries{
        entry(localized("COMMUNITY_RANKING"), ZRNMenuValue::ranking),
        entry(localized("COMMUNITY_SEARCH"), ZRNMenuValue::search),
        entry(localized("COMMUNITY_MY_SETS"), ZRNMenuValue::myItems),
    };
    ZRNMenuActivityAction::Create()->init(this, entries, nullptr, nullptr, nullptr)->show();
}

void InGameSettingLayerController::shareToCommunity(DownloadTarget list) {
    const bool isPlayers = list == DownloadTarget::PlayerList;
    // A column that is not shown has no current entries to share.
    if (!(isPlayers ? players_ : penalties_).isShown()) return;
    // Also directs later downloads: after sharing players, a set fetched from the community goes
    // to the player list.
    downloadTarget_ = list;
    ZRNMenuActivityAction::openCommunity(this, ZRNMenuValue::upload,
                                         makeSharedSet(isPlayers ? players_.items() : penalties_.items()));
}

}  // namespace game
