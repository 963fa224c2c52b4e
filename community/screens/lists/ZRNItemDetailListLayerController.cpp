#include "community/screens/lists/ZRNItemDetailListLayerController.h"

#include <map>

#include "community/data/ZRNLocalString.h"
#include "community/data/ZRNNotice.h"
#include "community/data/share/ZRNShareScreenShotLayer.h"
#include "community/data/stores/ZRNFirebaseManager.h"
#include "community/screens/SegmentStrip.h"
#include "community/screens/lists/RowMenuButton.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCTextField.h"

namespace community {
namespace {

constexpr ZRCServiceCode serviceWithTwoLists = 504;
constexpr int playerSegment = 8;
constexpr int prizeSegment = 9;
constexpr size_t entryLimit = 100;

constexpr float fieldHeight = 40;
constexpr float headerButtonHeight = 40;

constexpr float entryRowHeight = 60;
constexpr float viewingRowHeight = 50;
constexpr float stripWidth = 4;
constexpr float numberAspect = 0.62f;
constexpr float numberFontSize = 16;
constexpr float fieldWidthShare = 0.7f;
constexpr float viewingFieldWidthShare = 0.85f;
constexpr float rowIconScale = 1.1f;

constexpr float addButtonHeight = 44;
constexpr float addButtonFontSize = 30;
/// Lets the last rows scroll clear of the keyboard.
constexpr float footerSpaceShare = 0.4f;

constexpr int shareCardTouchDepth = 5;
constexpr char menuIcon[] = "icon/menu.png";

/// A set counts its entries from 1.
int positionOf(size_t row) {
    return static_cast<int>(row) + 1;
}

ZRNItemDetailData* makeBlankEntry() {
    return ZRNItemDetailData::Create()->init(ValueMap());
}

Color stripColor(ZRNItemDetailData& entry) {
    const QXColor* color = QXColorFromString(entry.getColor().asString());
    return color ? color->getColor3B() : Color::WHITE;
}

}  // namespace

enum class ZRNItemDetailListLayerController::Tag {
    ScreenMenu = 0,
    LoadByCode = 1,
    Share = 2,
    Add = 3,
    Follower = 4,
    ShareCard = 5,
    HandBack = 6,
    TitleField = 7,
    ColorStrip = 10,
    RowMenu = 11,
    EntryField = 12,
    OpenMenu = 13,
};

enum class ZRNItemDetailListLayerController::Command {
    LoadByCode = 14,
    Share = 15,
    Save = 16,
    RandomColor = 17,
    Reset = 18,
    ShareCode = 19,
    ShareList = 20,
    Edit = 21,
    MoveUp = 22,
    MoveDown = 23,
    Delete = 24,
};

/// The set's operations on one of its two lists.
struct ZRNItemDetailListLayerController::EntryList {
    RefVector<ZRNItemDetailData> (ZRNItemData::*read)();
    void (ZRNItemData::*add)(ZRNItemDetailData*);
    void (ZRNItemData::*update)(int, ZRNItemDetailData*);
    void (ZRNItemData::*setTitle)(int, const std::string&);
    void (ZRNItemData::*remove)(int);
    bool startsWithBlankEntry;
};

ZRNItemDetailListLayerController::ZRNItemDetailListLayerController()
    : hasTwoLists_(ZRCGlobal::serviceCode() == serviceWithTwoLists) {}

ZRNItemDetailListLayerController::~ZRNItemDetailListLayerController() {
    ZRNFirebaseManager::Instance()->removeBlock(this);
    for (const auto& weakField : fields_) {
        if (const auto field = weakField.lock()) field->delegate = nullptr;
    }
    // It stays on the bar if the screen below has no right item of its own.
    if (const auto button = menuButton_.lock()) button->setEnabled(false);
}

ZRNItemDetailListLayerController* ZRNItemDetailListLayerController::init(Type type, ZRNItemData* set,
                                                                         Completion completion) {
    type_ = type;
    completion_ = std::move(completion);
    if (set) set_ = set;
    if (type == Type::OtherUser) setTitle(set_->getUserCode().asString());
    return this;
}

// Layout

void ZRNItemDetailListLayerController::layerDidLoad() {
    Rect area{0, 0, getLayerSize().width, getLayerSize().height - navigationBarHeight()};
    if (hasTwoLists_) {
        addSegments(area);
        area.size.height -= segments_->getHeight();
    }

    QVTableLayer* table = makeTable(area);
    table->setTableHeaderLayer(makeHeader(area.size.width));
    if (type_ == Type::Owner) table->setTableFooterLayer(makeFooter(area.size.width));
    getLayer()->addChild(table);
    if (!hasTwoLists_) updateData();
}

void ZRNItemDetailListLayerController::updateRightBarLayer() {
    if (type_ == Type::Owner) setRightBarLayer(makeMenuButton());
    if (type_ == Type::OtherUser || type_ == Type::Viewing) setRightBarLayer(nullptr);
}

void ZRNItemDetailListLayerController::addSegments(const Rect& area) {
    segments_ =
        SegmentStrip::Create()->init(area, {{localized("PLAYER"), playerSegment}, {localized("PRIZE"), prizeSegment}});
    segments_->getControl()->addTarget(this, &ZRNItemDetailListLayerController::onSegmentedControl,
                                       QVControlEventValueChanged);
    getLayer()->addChild(segments_);
}

QVLayer* ZRNItemDetailListLayerController::makeHeader(float width) {
    const float scale = QXDevice::baseScale;
    auto* header =
        QVLayer::Create()->init({0, 0, width, (fieldHeight + (hasTwoLists_ ? 0 : headerButtonHeight)) * scale});
    if (!hasTwoLists_) addHeaderButtons(*header);

    QVTextField* title = makeField({0, 0, width, fieldHeight * scale}, Tag::TitleField);
    title->setText(set_->getTitle().asString());
    if (type_ == Type::Owner) title->setPlaceholder(localized("MESSAGE_empty_title"));
    header->addChild(title);

    addColorBlock(*header, ZRCThemeManager::getColor("separator"), {0, 0, width, 1}, frontmostZOrder);
    return header;
}

void ZRNItemDetailListLayerController::addHeaderButtons(QVLayer& header) {
    const Size size{header.getWidth() / 2, headerButtonHeight * QXDevice::baseScale};
    const auto add = [&](float x, Tag tag, const std::string& title) {
        auto* button = QVButton::Create()->init(Rect{{x, header.getHeight() - size.height}, size});
        button->setText(title);
        button->setTextColor(ZRCThemeManager::getColor("button_text"));
        button->setTag(tag);
        button->addTarget(this, &ZRNItemDetailListLayerController::buttonTapped);
        addColorBlock(*button, ZRCThemeManager::getColor("button"), button->getBounds());
        header.addChild(button);
    };

    if (type_ == Type::Viewing) {
        add(0, Tag::HandBack, ZRNLocalString::Instance()->userString(ZRNUserString::editorButton));
        return add(size.width, Tag::ShareCard, set_->getShareCode().asString());
    }
    if (type_ == Type::Owner) add(0, Tag::LoadByCode, localized("LOAD_AS_SHARE_CODE"));
    if (type_ == Type::OtherUser) add(0, Tag::Follower, localized("FOLLOWER"));
    add(size.width, Tag::Share, localized("SHARE_WITH"));
}

QVLayer* ZRNItemDetailListLayerController::makeFooter(float width) {
    const Rect frame{0, getLayerSize().height * footerSpaceShare, width, addButtonHeight * QXDevice::baseScale};
    ZRCButton* button = makeButton(frame, Tag::Add, "+");
    button->setFont(QXFont::Create()->init(addButtonFontSize));
    button->setSwallowsTouches(false);

    auto* footer = QVLayer::Create()->init({0, 0, width, frame.maxY()});
    footer->addChild(button);
    return footer;
}

QVLayer* ZRNItemDetailListLayerController::makeMenuButton() {
    const float side = navigationBarHeight();
    auto* button = QVButton::Create()->init(Rect{0, 0, side, side});
    button->setImage(QXImage::Create()->init(menuIcon));
    button->setImageColor(ZRCThemeManager::getColor("text"));
    button->setTag(Tag::ScreenMenu);
    button->addTarget(this, &ZRNItemDetailListLayerController::buttonTapped);
    menuButton_ = button;
    return button;
}

QVTextField* ZRNItemDetailListLayerController::makeField(const Rect& frame, Tag tag) {
    QVTextField* field = ZRCTextField::Create()->init(frame);
    field->delegate = this;
    field->setSwallowsTouches(false);
    field->setTag(tag);
    if (type_ == Type::OtherUser || type_ == Type::Viewing) field->setLabelMode(true);
    fields_.emplace_back(field);
    return field;
}

// Rows

float ZRNItemDetailListLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer*, QXIndexPath*) {
    return (type_ == Type::Viewing ? viewingRowHeight : entryRowHeight) * QXDevice::baseScale;
}

QVTableLayerCell* ZRNItemDetailListLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table,
                                                                                    QXIndexPath* path) {
    const auto index = rowOf(path, entries_.size());
    if (!index) return nullptr;
    ZRNItemDetailData& entry = *entries_[*index];

    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(cellIdentifier);
    if (!row) row = makeRow({table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path)});
    row->getChildByTag(Tag::ColorStrip)->setColor(stripColor(entry));
    row->getTextLayer()->setText(QXStringUtils::format("%d.", positionOf(*index)));
    if (Node* button = row->getChildByTag(Tag::RowMenu)) button->setUserObject(path->clone());

    auto* field = row->getChildByTag<QVTextField>(Tag::EntryField);
    // Otherwise the keyboard would go on typing, into another entry.
    if (field->isFocused()) field->resignFirstResponder();
    field->setUserObject(path->clone());
    field->setText(entry.getTitle().asString());
    return row;
}

QVTableLayerCell* ZRNItemDetailListLayerController::makeRow(Size size) {
    const float scale = QXDevice::baseScale;
    const bool isViewing = type_ == Type::Viewing;
    auto* row = QVTableLayerCell::Create()->init(cellIdentifier);

    ColorLayer* strip = ColorLayer::create(Color::WHITE, {stripWidth * scale, size.height});
    strip->setTag(static_cast<int>(Tag::ColorStrip));
    row->addChild(strip);

    QVText* number = row->getTextLayer();
    number->setFrame({stripWidth * scale, 0, size.height * numberAspect, size.height});
    number->setTextAlign(QXAlign::Center);
    number->setTextColor(ZRCThemeManager::getColor("text_light"));
    number->setFont(QXFont::Create()->init(numberFontSize));

    const Size fieldSize{size.width * (isViewing ? viewingFieldWidthShare : fieldWidthShare), fieldHeight * scale};
    const Vec2 fieldOrigin{number->getFrame().maxX(), (size.height - fieldSize.height) / 2};
    QVTextField* field = makeField({fieldOrigin, fieldSize}, Tag::EntryField);
    field->setPlaceholder(localized("MESSAGE_empty_text_field"));
    row->addChild(field);

    if (isViewing) return row;
    auto* button = RowMenuButton::Create()->init(size, menuIcon, rowIconScale);
    button->setTag(Tag::RowMenu);
    button->addTarget(this, &ZRNItemDetailListLayerController::buttonTapped);
    row->addChild(button);
    return row;
}

// Entries

const ZRNItemDetailListLayerController::EntryList& ZRNItemDetailListLayerController::shownList() const {
    static constexpr EntryList gameList{&ZRNItemData::getInGameItemDataList, &ZRNItemData::addInGameItem,
                                        &ZRNItemData::updateInGameItem,      &ZRNItemData::setInGameItemTitle,
                                        &ZRNItemData::deleteInGameItem,      true};
    static constexpr EntryList subList{&ZRNItemData::getSubInGameItemDataList, &ZRNItemData::addSubInGameItem,
                                       &ZRNItemData::updateSubInGameItem,      &ZRNItemData::setSubInGameItemTitle,
                                       &ZRNItemData::deleteSubInGameItem,      false};
    return segments_ && segments_->selectedValue() == prizeSegment ? subList : gameList;
}

void ZRNItemDetailListLayerController::updateData(bool /*flag*/) {
    const EntryList& list = shownList();
    entries_.clear();
    if (type_ >= Type::Owner && type_ <= Type::Viewing) entries_ = std::invoke(list.read, *set_);
    if (type_ == Type::Owner && list.startsWithBlankEntry && entries_.empty()) {
        entries_.emplace_back(makeBlankEntry());
        std::invoke(list.add, *set_, entries_.front());
    }
    // The segments report their first choice before there is a table.
    if (QVTableLayer* table = getTableLayer()) table->reloadData();
}

bool ZRNItemDetailListLayerController::textFieldDidChangeInputText(QVTextField* field, const std::string& text) {
    if (tagOf<Tag>(field) == Tag::TitleField) {
        set_->setTitle(Value(text));
    } else if (const auto row = rowOfControl(field, entries_.size())) {
        entries_[*row]->setTitle(Value(text));
        std::invoke(shownList().setTitle, *set_, positionOf(*row), text);
    }
    return true;
}

void ZRNItemDetailListLayerController::addEntry() {
    if (entries_.size() >= entryLimit) {
        return showNotice(localized("MESSAGE_cannot_register_100_units"));
    }
    std::invoke(shownList().add, *set_, makeBlankEntry());
    updateData();
}

void ZRNItemDetailListLayerController::editEntry(size_t row) {
    const QVTableLayerCell* cell = getTableLayer()->cellForRowAtIndexPath(QXIndexPath::Create()->init(0, row));
    if (cell) cell->getChildByTag<QVTextField>(Tag::EntryField)->becomeFirstResponder();
}

void ZRNItemDetailListLayerController::swapEntries(size_t row, size_t otherRow) {
    if (std::max(row, otherRow) >= entries_.size()) return;
    std::invoke(shownList().update, *set_, positionOf(row), entries_[otherRow]);
    std::invoke(shownList().update, *set_, positionOf(otherRow), entries_[row]);
    updateData();
}

void ZRNItemDetailListLayerController::deleteEntry(size_t row) {
    std::invoke(shownList().remove, *set_, positionOf(row));
    updateData();
}

void ZRNItemDetailListLayerController::confirmReset() {
    const std::string reset = localized("RESET");
    const auto onAnswer = [self = WeakRef(this), reset](QVAlert*, const std::string& title) {
        const auto screen = self.lock();
        if (!screen || title != reset) return;
        screen->set_->resetInGameItem();
        screen->updateData();
    };
    QVAlert::Create()
        ->init(QVAlertType::Native, "", localized("ALERT_reset"), localized("BUTTON_CANCEL"), reset, onAnswer)
        ->show();
}

// Buttons and menus

void ZRNItemDetailListLayerController::buttonTapped(Ref* sender) {
    if (isAway()) return;
    switch (tagOf<Tag>(sender)) {
    case Tag::ScreenMenu: return toggleScreenMenu();
    case Tag::Share: return onShare();
    case Tag::Add: return addEntry();
    case Tag::ShareCard: return showShareCard();
    case Tag::HandBack: return handBack();
    case Tag::RowMenu: return toggleRowMenu(sender);
    default: return;
    }
}

void ZRNItemDetailListLayerController::toggleCommandMenu(const std::vector<Command>& commands,
                                                         std::function<void(QVMenu*, Command)> handler) {
    static const std::map<Command, const char*> textKeys = {
        {Command::LoadByCode, "LOAD_AS_SHARE_CODE"},
        {Command::Share, "SHARE_WITH"},
        {Command::Save, "SAVE_CHANGES_TO_SHARE_CODE"},
        {Command::RandomColor, "APPLY_RANDOM_COLOR"},
        {Command::Reset, "RESET"},
        {Command::ShareCode, "SHARE_CODE"},
        {Command::ShareList, "LIST"},
        {Command::Edit, "BUTTON_EDIT"},
        {Command::MoveUp, "MOVE_UP"},
        {Command::MoveDown, "MOVE_DOWN"},
        {Command::Delete, "BUTTON_DELETE"},
    };
    std::vector<MenuRow> rows;
    rows.reserve(commands.size());
    for (const Command command : commands) {
        rows.push_back({QXValue::Create()->init(static_cast<int>(command)), localized(textKeys.at(command))});
    }
    const auto onPick = [handler = std::move(handler)](QVMenu* menu, Ref* value) {
        if (handler) handler(menu, static_cast<Command>(static_cast<QXValue*>(value)->asInt()));
        if (menu->getParent()) menu->dismiss();
    };
    toggleMenu(static_cast<int>(Tag::OpenMenu), std::move(rows), onPick);
}

void ZRNItemDetailListLayerController::toggleScreenMenu() {
    std::vector commands{Command::Save, Command::RandomColor, Command::Reset};
    // With two lists the header has no room for these as buttons.
    if (hasTwoLists_) commands.insert(commands.begin(), {Command::LoadByCode, Command::Share});

    toggleCommandMenu(commands, [this](QVMenu* menu, Command command) {
        switch (command) {
        case Command::Share: menu->removeFromParent(); return onShare();
        case Command::Save: return uploadGameItemData();
        case Command::RandomColor: return updateData();
        case Command::Reset: return confirmReset();
        default: return;
        }
    });
}

void ZRNItemDetailListLayerController::onShare() {
    toggleCommandMenu({Command::ShareCode, Command::ShareList}, nullptr);
}

void ZRNItemDetailListLayerController::toggleRowMenu(Ref* button) {
    const auto index = rowOfControl(button, entries_.size());
    if (type_ != Type::Owner || !index) return;
    const size_t row = *index;

    std::vector commands{Command::Edit};
    if (row > 0) commands.push_back(Command::MoveUp);
    if (row + 1 < entries_.size()) commands.push_back(Command::MoveDown);
    commands.push_back(Command::Delete);

    toggleCommandMenu(commands, [this, row](QVMenu*, Command command) {
        switch (command) {
        case Command::Edit: return editEntry(row);
        case Command::MoveUp: return swapEntries(row, row - 1);
        case Command::MoveDown: return swapEntries(row, row + 1);
        case Command::Delete: return deleteEntry(row);
        default: return;
        }
    });
}

void ZRNItemDetailListLayerController::showShareCard() {
    auto* data = ZRNShareScreenShotData::Create();
    data->setTitle(set_->getTitle().asString());
    data->setShareCode(set_->getShareCode().asString());

    auto* card = ZRNShareScreenShotLayer::Create()->init(ZRNShareScreenShotLayerType::ShareCode, data);
    card->setTouchDepth(shareCardTouchDepth);
    QVApplication::Instance()->keyWindow()->addChild(card);
    card->saveScreenShotJpg();
    card->shareScreenShot();
}

void ZRNItemDetailListLayerController::handBack() {
    // The completion may close this screen itself.
    const RefPtr held(this);
    if (completion_) completion_(set_);
    dismissLayerController();
}

}  // namespace community
