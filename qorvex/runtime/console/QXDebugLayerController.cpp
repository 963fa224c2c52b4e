#include "qorvex/runtime/console/QXDebugLayerController.h"

#include <algorithm>

#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/console/QXDebugController.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "qorvex/ui/text/QVText.h"

namespace qorvex {
namespace {

using Kind = QXDebugLayerKind;

enum class Tag { SettingButton = 5, ValueField = 6 };
enum class CellKind { Plain = -1, WithButton = 7, WithField = 8 };

struct KindFacts {
    Kind kind;
    const char* title;
    /// The one tag that a log screen lists.
    const char* logTag = nullptr;
};

constexpr KindFacts kindFacts[] = {
    {Kind::DebugSection, "Debug"},
    {Kind::LogSection, "Debug log"},
    {Kind::UISection, "UI"},
    {Kind::SettingSection, "Setting"},
    {Kind::OnlySection, "Section"},
    {Kind::MainMenu, "DEBUG"},
    {Kind::Actions, "Action"},
    {Kind::UserValues, "User debug Value"},
    {Kind::AllLog, "All log"},
    {Kind::DebuggingLog, "Debugging log", QXDebugTag::debugging},
    {Kind::ErrorLog, "Error log", QXDebugTag::error},
    {Kind::WarningsLog, "Warnings log", QXDebugTag::warnings},
    {Kind::InformationLog, "Information log", QXDebugTag::information},
    {Kind::VerboseLog, "Verbose log", QXDebugTag::verbose},
    {Kind::TraceLog, "Trace log", QXDebugTag::trace},
    {Kind::LogSetting, "Log setting"},
    {Kind::SaveLog, "Save log"},
    {Kind::FontSize, "Font size"},
    {Kind::UISetting, "UI setting"},
    {Kind::Setting, "Setting"},
};

constexpr char fontSizeKey[] = "qx.debug.log.setting.font_size";
constexpr int smallestFontSize = 10;
constexpr int largestFontSize = 24;

constexpr size_t rowByteLimit = 200;
constexpr size_t detailByteLimit = 2000;

constexpr Color textColor{80, 80, 80};
constexpr Color separatorColor{255, 225, 146};

// In design units.
constexpr float rowHeight = 44;
constexpr float headerHeight = 22;
constexpr float headerFontSize = 11;
constexpr float logRowFontSize = 10;
constexpr QVEdgeInsets headerInsets{0, 8, 0, 0};
constexpr QVEdgeInsets rowInsets{5, 12, 5, 12};
constexpr QVEdgeInsets detailInsets{10, 10, 10, 10};
constexpr Size buttonSize{70, 30};
constexpr float buttonMargin = 15;
constexpr float fieldMargin = 10;

constexpr Size fieldShareOfRow{0.6f, 0.75f};
constexpr float detailPageCount = 3;

KindFacts factsOf(Kind kind) {
    const auto* facts = std::ranges::find(kindFacts, kind, &KindFacts::kind);
    return facts != std::end(kindFacts) ? *facts : KindFacts{kind, ""};
}

bool isLog(Kind kind) {
    return kind >= Kind::AllLog && kind <= Kind::TraceLog;
}

CellKind cellKindOf(Kind screen) {
    if (screen == Kind::UserValues) return CellKind::WithField;
    return screen == Kind::LogSetting ? CellKind::WithButton : CellKind::Plain;
}

/// Newest first.
std::vector<std::string> logLines(Kind kind) {
    const char* tag = factsOf(kind).logTag;
    std::vector<std::string> lines;
    for (const Value& entry : QXDebug::Instance()->getDebugLogs()) {
        if (tag && entry["tag"].asString() != tag) continue;
        const auto* time =
            QXDate::Create()->initWithTimeIntervalSince1970(saturatingCast<long>(entry["timestamp"].asDouble()));
        lines.push_back(QXStringUtils::format("[%d:%d:%d] ", time->getHour(), time->getMinute(), time->getSecond()) +
                        entry["text"].asString());
    }
    std::ranges::reverse(lines);
    return lines;
}

std::string shortened(const std::string& text, size_t byteLimit) {
    return text.size() > byteLimit ? QXDebug::cutText(text, byteLimit).append("...") : text;
}

std::string detailText(const std::string& line) {
    return QVApplication::Instance()->getPlatform() == "android" ? shortened(line, detailByteLimit) : line;
}

std::string settingValue(Kind setting) {
    const auto* defaults = QXUserDefaults::Instance();
    if (setting == Kind::FontSize) return std::to_string(defaults->integerForKey(fontSizeKey));
    return defaults->boolForKey(QXDebug::saveLogKey) ? "On" : "Off";
}

void advanceSetting(Kind setting) {
    auto* defaults = QXUserDefaults::Instance();
    if (setting == Kind::SaveLog) {
        defaults->setBoolForKey(QXDebug::saveLogKey, !defaults->boolForKey(QXDebug::saveLogKey));
    } else if (setting == Kind::FontSize) {
        const int size = defaults->integerForKey(fontSizeKey);
        const bool canGrow = size >= smallestFontSize && size < largestFontSize;
        defaults->setIntegerForKey(fontSizeKey, canGrow ? size + 1 : smallestFontSize);
    }
    defaults->synchronize();
}

void runAction(const std::string& name) {
    const auto& actions = QXDebug::Instance()->getActions();
    const auto found = actions.find(name);
    if (found == actions.end() || !found->second) return;

    const std::string message = "On Debug Action : " + name;
    // A copy, because the action may replace itself.
    const std::function<void()> action = found->second;
    action();
    QVAlert::Create()->init(QVAlertType::Native, "", message, "Done")->show();
}

}  // namespace

QXDebugLayerController::~QXDebugLayerController() {
    if (!table_) return;
    table_->setDataSource(nullptr);
    table_->delegate = nullptr;
}

// Contents

std::string QXDebugLayerController::geTypeTitle(Kind kind) {
    return factsOf(kind).title;
}

QXDebugLayerController* QXDebugLayerController::init(Kind kind) {
    kind_ = kind;
    sections_ = sectionsOf(kind);
    return this;
}

QXDebugLayerController::Section QXDebugLayerController::menuSection(Kind kind, std::initializer_list<Kind> rowKinds) {
    Section section{kind, {}};
    for (const Kind rowKind : rowKinds) section.rows.push_back({rowKind, geTypeTitle(rowKind)});
    return section;
}

std::vector<QXDebugLayerController::Section> QXDebugLayerController::sectionsOf(Kind kind) {
    std::vector<Row> rows;
    switch (kind) {
    case Kind::MainMenu:
        return {
            menuSection(Kind::DebugSection, {Kind::Actions, Kind::UserValues}),
            menuSection(Kind::LogSection, {Kind::AllLog, Kind::DebuggingLog, Kind::ErrorLog, Kind::WarningsLog,
                                           Kind::InformationLog, Kind::VerboseLog, Kind::TraceLog, Kind::LogSetting}),
            menuSection(Kind::UISection, {Kind::UISetting}), menuSection(Kind::SettingSection, {Kind::Setting})};
    case Kind::LogSetting: return {menuSection(Kind::OnlySection, {Kind::SaveLog, Kind::FontSize})};
    case Kind::Actions:
        for (const auto& [name, action] : QXDebug::Instance()->getActions()) rows.push_back({kind, name});
        break;
    case Kind::UserValues:
        for (const auto& [key, placeholder] : QXDebug::Instance()->getUserDebugValues()) {
            rows.push_back({kind, key, placeholder.asString()});
        }
        break;
    default:
        if (!isLog(kind)) return {};
        for (const std::string& line : logLines(kind)) rows.push_back({Kind::Detail, line});
    }
    return {{Kind::OnlySection, std::move(rows)}};
}

const QXDebugLayerController::Section* QXDebugLayerController::sectionAt(long section) const {
    return section >= 0 && section < std::ssize(sections_) ? &sections_[section] : nullptr;
}

const QXDebugLayerController::Row* QXDebugLayerController::rowAt(const QXIndexPath* path) const {
    const Section* section = path ? sectionAt(static_cast<long>(path->section)) : nullptr;
    return section && path->row < section->rows.size() ? &section->rows[path->row] : nullptr;
}

const QXDebugLayerController::Row* QXDebugLayerController::rowOf(Ref* control) const {
    const auto* layer = kindCast<QVLayer>(control);
    return layer ? rowAt(kindCast<QXIndexPath>(layer->getUserObject())) : nullptr;
}

// The screen

void QXDebugLayerController::layerDidLoad() {
    const Rect frame(0, 0, getLayerSize().width, getLayerSize().height - navigationBarHeight());
    kind_ == Kind::Detail ? addDetail(frame) : addTable(frame);
}

void QXDebugLayerController::layerDidAppear(QXContext*) {
    setNavigationBarTitle(getTitle());
}

void QXDebugLayerController::addDetail(const Rect& frame) {
    const Size size(frame.size.width, frame.size.height * detailPageCount);
    auto* scroll = QVScrollLayer::Create()->init(frame);
    scroll->setContainerSize(size);
    scroll->setTouchDepth(QXDebugController::touchDepth);
    getLayer()->addChild(scroll);

    const int fontSize = QXUserDefaults::Instance()->integerForKey(fontSizeKey);
    auto* text = QVText::Create()->init(Rect({0, -size.height}, size));
    text->setTextEdgeInsets(detailInsets * QXDevice::baseScale);
    text->setText(description_);
    text->setFont(QXFont::Create()->init(static_cast<float>(fontSize >= 1 ? fontSize : smallestFontSize)));
    text->setTextAlign(QXAlign::TopLeft);
    text->setTextColor(QXColor::Create()->init(textColor));
    scroll->addChild(text);
}

void QXDebugLayerController::addTable(const Rect& frame) {
    table_ = QVTableLayer::Create()->init(frame);
    table_->setDataSource(this);
    table_->delegate = this;
    table_->setTouchDepth(QXDebugController::touchDepth);
    table_->setSeparatorColor(QXColor::Create()->init(separatorColor));
    getLayer()->addChild(table_);
    if (isLog(kind_)) table_->scrollToTop(false);
}

// The table

long QXDebugLayerController::numberOfSectionsInTableLayer(QVTableLayer*) {
    return std::ssize(sections_);
}

long QXDebugLayerController::tableLayerNumberOfRowsInSection(QVTableLayer*, long section) {
    return sectionAt(section) ? std::ssize(sectionAt(section)->rows) : 0;
}

float QXDebugLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return rowHeight * QXDevice::baseScale;
}

QVLayer* QXDebugLayerController::tableLayerHeaderLayerForSection(QVTableLayer* table, long section) {
    if (!sectionAt(section)) return nullptr;
    auto* header = QVText::Create()->init(Rect(0, 0, table->getWidth(), headerHeight * QXDevice::baseScale));
    header->setTextEdgeInsets(headerInsets * QXDevice::baseScale);
    header->setTextColor(QXColor::Create()->init(Color::WHITE));
    header->setFont(QXFont::Create()->init(headerFontSize));
    header->setText(geTypeTitle(sectionAt(section)->kind));
    header->addChild(QXDebugController::createAccentLayer(header->getContentSize()), backmostZOrder);
    return header;
}

QVTableLayerCell* QXDebugLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table, QXIndexPath* path) {
    const Size size(table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path));
    const std::string identifier = QXStringUtils::format("cell_%d", static_cast<int>(cellKindOf(kind_)));
    QVTableLayerCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = createCell(identifier, size);

    cell->getTextLayer()->setFrame({Vec2::ZERO, size});
    if (const Row* row = rowAt(path)) fillCell(cell, path, *row);
    return cell;
}

QVTableLayerCell* QXDebugLayerController::createCell(const std::string& identifier, Size size) {
    auto* cell = QVTableLayerCell::Create()->init(identifier);
    QVText* text = cell->getTextLayer();
    text->setClipsToBounds(true);
    text->setTextEdgeInsets(rowInsets * QXDevice::baseScale);
    text->setTextColor(QXColor::Create()->init(textColor));
    if (isLog(kind_)) {
        text->setFont(QXFont::Create()->init(logRowFontSize));
        text->setTextAlign(QXAlign::TopLeft);
    }
    if (cellKindOf(kind_) == CellKind::WithButton) addSettingButton(cell, size);
    if (cellKindOf(kind_) == CellKind::WithField) addValueField(cell, size);
    return cell;
}

void QXDebugLayerController::addSettingButton(QVTableLayerCell* cell, Size cellSize) {
    const Vec2 rightMiddle(cellSize.width - buttonMargin * QXDevice::baseScale, cellSize.height / 2);
    auto* button = QVButton::Create()->init(Rect(rightMiddle, buttonSize * QXDevice::baseScale));
    button->setAnchorPoint({1, 0.5f});
    button->addTarget(this, &QXDebugLayerController::buttonTapped);
    button->setTextColor(QXColor::Create()->init(Color::WHITE), QVControlStateNormal);
    button->setTextColor(QXColor::Create()->init(Color::WHITE), QVControlStateSelected);
    button->setTouchDepth(QXDebugController::touchDepth);
    button->setTag(Tag::SettingButton);

    Layer* background = QXDebugController::createAccentLayer(button->getContentSize());
    background->setPosition(button->getAnchorOffset());
    button->addChild(background, backmostZOrder);
    cell->addChild(button);
}

void QXDebugLayerController::addValueField(QVTableLayerCell* cell, Size cellSize) {
    const Size size(cellSize.width * fieldShareOfRow.width, cellSize.height * fieldShareOfRow.height);
    const Vec2 origin(cellSize.width - size.width - fieldMargin * QXDevice::baseScale,
                      (cellSize.height - size.height) / 2);
    auto* field = QVTextField::Create()->init(Rect(origin, size));
    field->setTextColor(QXColor::Create()->init(textColor));
    field->setTouchDepth(QXDebugController::touchDepth);
    field->delegate = this;
    field->setTag(Tag::ValueField);
    cell->addChild(field);
}

void QXDebugLayerController::fillCell(QVTableLayerCell* cell, QXIndexPath* path, const Row& row) const {
    cell->getTextLayer()->setText(isLog(kind_) ? shortened(row.text, rowByteLimit) : row.text);
    if (auto* button = cell->getChildByTag<QVButton>(Tag::SettingButton)) {
        button->setUserObject(path->clone());
        button->setText(settingValue(row.kind));
    }
    if (auto* field = cell->getChildByTag<QVTextField>(Tag::ValueField)) {
        field->setUserObject(path->clone());
        field->setPlaceholder(row.placeholder);
        field->setText(QXUserDefaults::Instance()->stringForKey(QXDebug::userDefaultKeyForDebugKey(row.text)));
    }
}

// Input

void QXDebugLayerController::tableLayerDidSelectRowAtIndexPath(QVTableLayer*, QXIndexPath* path) {
    const Row* row = rowAt(path);
    if (!row || kind_ == Kind::UserValues) return;
    if (kind_ == Kind::Actions) return runAction(row->text);
    if (isLog(kind_)) return push(Kind::Detail, "Detail", detailText(row->text));
    push(row->kind, geTypeTitle(row->kind));
}

void QXDebugLayerController::push(Kind kind, const std::string& title, const std::string& description) {
    QVNavigationController* navigation = getNavigationController();
    if (!navigation) return;
    auto* screen = Create()->init(kind);
    screen->setTitle(title);
    screen->setDescriptionString(description);
    navigation->pushLayerController(screen, true);
}

void QXDebugLayerController::buttonTapped(Ref* sender) {
    const Row* row = rowOf(sender);
    if (tagOf<Tag>(sender) != Tag::SettingButton || !row) return;
    advanceSetting(row->kind);
    if (table_) table_->reloadData();
}

bool QXDebugLayerController::textFieldDidChangeInputText(QVTextField* field, const std::string& text) {
    if (const Row* row = rowOf(field); row && kind_ == Kind::UserValues) {
        QXUserDefaults::Instance()->setStringForKey(QXDebug::userDefaultKeyForDebugKey(row->text), text);
        QXUserDefaults::Instance()->synchronize();
    }
    return true;
}

}  // namespace qorvex
