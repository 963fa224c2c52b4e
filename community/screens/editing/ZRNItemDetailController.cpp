/*
 * Shows one set and lets the user vote on, download, upload, edit or delete it, depending on the
 * mode given to init. init copies the set and takes out its entries, layerDidLoad builds the
 * header, the table and the download bar from them, and buttonTapped sends taps to their actions.
 * Changes gather in itemData_ and entries_; takeTypedTexts adds the title and description just
 * before an upload or a saved edit. Writes go to ZRNDatabaseManager with the completions of
 * whenStored, which mark the screen as writing until the outcome. init must come before the layer
 * loads, since the mode decides which controls are built.
 */
#include "community/screens/editing/ZRNItemDetailController.h"

#include "community/data/ZRNLocalString.h"
#include "community/data/ZRNNotice.h"
#include "community/data/ZRNNotificationName.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/screens/editing/ZRNItemTagController.h"
#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/overlays/QVMenu.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCText.h"
#include "service/ui/widgets/ZRCTextField.h"

namespace community {
namespace {

using Type = ZRNItemDetailType;

// These run from 1 to 9, below the row tags 10 to 12 that the constructor gives the base class, so
// one tag never means two buttons.
enum class Tag { Upload = 1, SaveEdit, OwnerMenu, Category, Tags, Place, Download, Like, Dislike };
enum class MenuValue { Edit = 13, Delete = 14, DownloadSet = 15, DownloadAdd = 16 };

constexpr int menuTag = 0;
constexpr ZRCServiceCode serviceWithoutDownloadMenu = 1004;

constexpr float buttonStripHeight = 40;
constexpr float titleStripHeight = 40;
constexpr float descriptionStripHeight = 80;
constexpr float downloadBarHeight = 40;
constexpr float nameWidthShare = 0.25f;
constexpr float fieldWidthShare = 0.7f;
constexpr float fieldRightMargin = 11;
constexpr float fieldVerticalMargin = 5;

QXValue* box(MenuValue value) {
    return QXValue::Create()->init(static_cast<int>(value));
}

MenuValue unbox(Ref* value) {
    return static_cast<MenuValue>(static_cast<QXValue*>(value)->asInt());
}

// init is given only the data map, so the document ID, which writes and votes address, and the
// location are carried over one by one.
ZRNItemData* copyOf(ZRNItemData* item) {
    auto* copy = ZRNItemData::Create()->init(item->getDatas());
    copy->setDocumentID(item->getDocumentID());
    copy->setLocation(item->getLocation());
    return copy;
}

}  // namespace

// A null error is the sign of success. A code without a notice of its own gets the general one for
// a failed save, also when a vote or a deletion was refused.
std::string ZRNItemDetailController::noticeOf(const QXError* error, const std::string& storedNotice) {
    if (!error) return storedNotice;
    switch (error->code()) {
    case QXFBFSErrorCode::missingDocument: return ZRNLocalString::MESSAGE_set_gone();
    case QXFBFSErrorCode::notAllowed: return ZRNLocalString::MESSAGE_not_allowed();
    case QXFBFSErrorCode::pastBound: return ZRNLocalString::MESSAGE_past_bound();
    case QXFBFSErrorCode::unreachable: return ZRNLocalString::MESSAGE_server_unreachable();
    case QXFBFSErrorCode::serverFailed: return ZRNLocalString::MESSAGE_server_failed();
    case QXFBFSErrorCode::untrusted: return ZRNLocalString::MESSAGE_server_untrusted();
    case QXFBFSErrorCode::unnamedDocument: return ZRNLocalString::MESSAGE_set_unshared();
    case QXFBFSErrorCode::unstorableText: return ZRNLocalString::MESSAGE_unstorable_text();
    case QXFBFSErrorCode::alreadyCounted: return ZRNLocalString::MESSAGE_vote_counted();
    default: return ZRNLocalString::MESSAGE_cannot_save();
    }
}

// The set is empty but not null from the start, so its getters can be called before init and after
// an init with a null item.
ZRNItemDetailController::ZRNItemDetailController()
    : TextRowsScreen({.addButton = 10, .deleteButton = 11, .textField = 12}),
      itemData_(ZRNItemData::Create()->init(ValueMap())) {}

ZRNItemDetailController::~ZRNItemDetailController() {
    // Withdraws this screen's blocks before it goes. A write still waiting then tells its outcome
    // through the completion that needs no screen.
    ZRNDatabaseManager::Instance()->removeBlock(this);
}

ZRNItemDetailController* ZRNItemDetailController::init(ZRNItemData* item, Type type) {
    if (item) itemData_ = copyOf(item);
    QX_LOG(QXDebugTag::verbose, " ValueMap : %s", Value(itemData_->getDatas()).getDescription().c_str());
    type_ = type;
    switch (type) {
    case Type::View: setTitle(itemData_->getTitle().asString()); break;
    case Type::Upload: setTitle(QXStringUtils::uppercase(ZRCLocalString::BUTTON_upload())); break;
    case Type::Edit: setTitle(QXStringUtils::uppercase(ZRCLocalString::BUTTON_edit())); break;
    }
    entries_ = itemData_->getItemDetailDataList();
    return this;
}

void ZRNItemDetailController::layerDidLoad() {
    const auto [width, height] = getLayerSize();
    const float bottom = isViewing() ? downloadBarHeight * QXDevice::baseScale : 0;

    // At a scale of 1, a layer 600 high with a navigation bar of 50 gives a table from 40 to 550
    // when viewing, and from 0 to 550 otherwise.
    QVTableLayer* table = makeRowsTable({0, bottom, width, height - navigationBarHeight() - bottom});
    table->setTableHeaderLayer(makeHeader(width));
    getLayer()->addChild(table);
    if (isViewing()) addDownloadBar(bottom);
    // Last, since the category button that it labels is made along with the header.
    updateData();
}

// Stacks the strips upwards from y 0. At a scale of 1 the description takes 0 to 80, the title 80
// to 120 and the buttons 120 to 160, so the buttons are on top.
QVLayer* ZRNItemDetailController::makeHeader(float width) {
    const float scale = QXDevice::baseScale;
    const Rect description(0, 0, width, descriptionStripHeight * scale);
    const Rect title(0, description.maxY(), width, titleStripHeight * scale);
    const Rect buttons(0, title.maxY(), width, buttonStripHeight * scale);

    auto* header = QVLayer::Create()->init({0, 0, width, buttons.maxY()});
    header->addChild(makeButtonStrip(buttons));
    titleTextField_ = addFieldStrip(header, title, ZRCLocalString::title(), itemData_->getTitle().asString());
    descriptionTextField_ =
        addFieldStrip(header, description, ZRCLocalString::description(), itemData_->getDescriptionValue().asString());
    addColorBlock(*header, ZRCThemeManager::getColor("separator"), {0, 0, width, 1}, frontmostZOrder);
    return header;
}

// A vote already cast leaves out its own button only. The buttons share the width evenly: at 400
// wide, five get 80 each, and after a like the four left get 100. The last three are added in each
// mode, so the division never meets a zero.
QVLayer* ZRNItemDetailController::makeButtonStrip(const Rect& frame) {
    std::vector<std::pair<Tag, std::string>> buttons;
    if (isViewing()) {
        const auto* store = ZRNDatabaseManager::Instance();
        const std::string id = itemData_->getDocumentID();
        if (!store->isVoteLikeItem(id)) buttons.emplace_back(Tag::Like, ZRCLocalString::like());
        if (!store->isVoteDislikeItem(id)) buttons.emplace_back(Tag::Dislike, ZRCLocalString::dislike());
    }
    buttons.emplace_back(Tag::Category, "");
    buttons.emplace_back(Tag::Tags, ZRCLocalString::tag());
    buttons.emplace_back(Tag::Place, ZRCLocalString::location());

    auto* strip = QVLayer::Create()->init(frame);
    Rect place(0, 0, frame.size.width / static_cast<float>(buttons.size()), frame.size.height);
    for (const auto& [tag, title] : buttons) {
        strip->addChild(makeButton(place, tag, title));
        place.origin.x += place.size.width;
    }
    categoryButton_ = strip->getChildByTag<ZRCButton>(Tag::Category);
    return strip;
}

ZRCTextField* ZRNItemDetailController::addFieldStrip(QVLayer* header, const Rect& frame, const std::string& name,
                                                     const std::string& text) {
    const auto [width, height] = frame.size;
    auto* label = ZRCText::Create()->init(Rect(0, 0, width * nameWidthShare, height));
    label->setText(name + " :");
    label->setTextAlign(QXAlign::Right);

    // At a width of 400 and a scale of 1 the label ends at 100 and the field runs from 109 to 389.
    // In a strip 40 high the field spans 5 to 35.
    const float fieldWidth = width * fieldWidthShare;
    const float x = width - fieldWidth - fieldRightMargin * QXDevice::baseScale;
    const float y = fieldVerticalMargin * QXDevice::baseScale;
    auto* field = ZRCTextField::Create()->init(Rect(x, y, fieldWidth, height - 2 * y));
    field->setText(text);
    field->setLabelMode(isViewing());

    auto* strip = QVLayer::Create()->init(frame);
    strip->addChild(label);
    strip->addChild(field);
    header->addChild(strip);
    return field;
}

void ZRNItemDetailController::addDownloadBar(float height) {
    auto* bar = QVLayer::Create()->init({0, 0, getLayerSize().width, height});
    bar->addChild(makeButton(bar->getBounds(), Tag::Download, ZRCLocalString::download()));
    getLayer()->addChild(bar);
}

void ZRNItemDetailController::updateData() {
    if (!categoryButton_) return;
    const std::string name = ZRNItemData::itemCategoryString(itemData_->getItemCategory().asString());
    categoryButton_->setText(isViewing() ? name : ZRCLocalString::category() + " : " + name);
}

void ZRNItemDetailController::layerDidAppear(QXContext* context) {
    Super::layerDidAppear(context);
    showCloseButton(getNavigationController());
    if (isViewing()) hideGlobalMenu();
}

void ZRNItemDetailController::updateRightBarLayer() {
    const auto showBarButton = [this](Tag tag, const std::string& title) {
        setRightBarLayer(makeButton(barButtonFrame(), tag, title)->init(barButtonFrame(), ZRCButtonType::Navigation));
    };
    switch (type_) {
    case Type::View: return showBarButton(Tag::OwnerMenu, ZRCLocalString::BUTTON_menu());
    case Type::Upload: return showBarButton(Tag::Upload, ZRCLocalString::BUTTON_upload());
    case Type::Edit: return showBarButton(Tag::SaveEdit, ZRCLocalString::BUTTON_edit());
    }
}

void ZRNItemDetailController::buttonTapped(Ref* sender) {
    if (isAway()) return;
    switch (tagOf<Tag>(sender)) {
    case Tag::Upload: return upload();
    case Tag::SaveEdit: return saveEdit();
    case Tag::OwnerMenu: return showOwnerMenu();
    case Tag::Category: return chooseCategory();
    case Tag::Tags: return showTags();
    case Tag::Place: return choosePlace();
    case Tag::Download: return showDownloadMenu();
    case Tag::Like: return vote(true);
    case Tag::Dislike: return vote(false);
    // The "+" and "X" of the rows have tags 10 and 11, which match no case here, so the base class
    // handles them.
    default: return Super::buttonTapped(sender);
    }
}

// Checks the title before it changes anything, so a missing title leaves the set as it was. An
// empty description is accepted. The fields exist only once layerDidLoad has run.
bool ZRNItemDetailController::takeTypedTexts() {
    const std::string title = titleTextField_->getText();
    if (title.empty()) {
        showNotice(ZRCLocalString::MESSAGE_input_title());
        return false;
    }
    itemData_->setTitle(Value(title));
    itemData_->setDescriptionValue(Value(descriptionTextField_->getText()));
    return true;
}

void ZRNItemDetailController::upload() {
    // With nobody signed in the store sends nothing, and there is no outcome to tell.
    if (!takeTypedTexts() || !QXFirebaseAuth::Instance()->currentAuthUser()) return;
    // closeWhenStored marks the screen as writing while the arguments are made, so it must come
    // after the checks above; otherwise the screen would stay marked with no outcome to free it.
    ZRNDatabaseManager::Instance()->uploadItemData(itemData_, this, closeWhenStored(ZRCLocalString::MESSAGE_upload()));
}

void ZRNItemDetailController::saveEdit() {
    if (!takeTypedTexts()) return;
    // Rows are added and removed in entries_ alone, so without this step those changes would not
    // be saved.
    itemData_->setItemDetailList(entries_);
    // These are the counts as the list loaded them: writing them back would wipe the votes cast since.
    itemData_->removeLikeCounts();
    ZRNDatabaseManager::Instance()->editItemData(itemData_, this, closeWhenStored(ZRCLocalString::MESSAGE_edit()));
}

// With nobody signed in no set counts as one's own, not even one without a uid.
bool ZRNItemDetailController::isOwnSet() const {
    const QXFBAuthUser* user = QXFirebaseAuth::Instance()->currentAuthUser();
    return user && user->uid() == itemData_->getUid().asString();
}

void ZRNItemDetailController::showOwnerMenu() {
    std::vector<MenuRow> rows;
    if (isOwnSet()) {
        rows = {{box(MenuValue::Edit), ZRCLocalString::BUTTON_edit()},
                {box(MenuValue::Delete), ZRCLocalString::BUTTON_delete()}};
    }
    toggleMenu(menuTag, std::move(rows), [this](QVMenu* menu, Ref* value) {
        menu->removeFromParent();
        // Two rows are offered, so whatever is not Delete is Edit. The edit screen copies the set
        // again, and leaving it unsaved changes nothing here.
        if (unbox(value) == MenuValue::Delete) return deleteSet();
        push(ZRNItemDetailController::Create()->init(itemData_, Type::Edit));
    });
}

void ZRNItemDetailController::deleteSet() {
    // The store takes the set out of the lists.
    ZRNDatabaseManager::Instance()->deleteItemData(itemData_->getDocumentID(), this,
                                                   closeWhenStored(ZRCLocalString::MESSAGE_delete()));
}

void ZRNItemDetailController::chooseCategory() {
    if (isViewing()) return;
    toggleCategoryMenu(menuTag, [this](const std::string& key) {
        itemData_->setItemCategory(Value(key));
        updateData();
    });
}

void ZRNItemDetailController::showTags() {
    const auto type = isViewing() ? ZRNItemTagControllerType::ReadOnly : ZRNItemTagControllerType::Editable;
    // The tag screen calls this from its destructor, when this screen may be gone, so only a weak
    // reference is held and the tags are dropped if it no longer leads anywhere.
    const auto keep = [self = WeakRef(this)](ZRNItemTagController*, const ValueVector& tags) {
        if (const auto screen = self.lock()) screen->itemData_->setTags(tags);
    };
    push(ZRNItemTagController::Create()->init(itemData_->getTags(), type, keep));
}

void ZRNItemDetailController::choosePlace() {
    pickPlace([this](QXLocationCoordinate2D place) {
        // The picker opens while viewing too, but the place it returns is then not kept.
        if (!isViewing()) itemData_->setLocation(place);
    });
}

void ZRNItemDetailController::showDownloadMenu() {
    // This one service skips the menu and posts downloadSet at once, as the first menu row would.
    if (ZRCGlobal::serviceCode() == serviceWithoutDownloadMenu) return download(ZRNNotificationName::downloadSet);

    toggleMenu(menuTag,
               {{box(MenuValue::DownloadSet), ZRCLocalString::BUTTON_edit()},
                {box(MenuValue::DownloadAdd), ZRCLocalString::BUTTON_add()}},
               [this](QVMenu* menu, Ref* value) {
                   menu->removeFromParent();
                   const bool adds = unbox(value) == MenuValue::DownloadAdd;
                   download(adds ? ZRNNotificationName::downloadAdd : ZRNNotificationName::downloadSet);
               });
}

void ZRNItemDetailController::download(const char* notificationName) {
    // An observer may close the community itself.
    const RefPtr held(this);
    // Posted before the dismissal, while `held` keeps the screen and with it the set alive for the
    // observers.
    QXNotificationCenter::Instance()->postNotification(notificationName, itemData_);
    dismissLayerController();
}

void ZRNItemDetailController::vote(bool likes) {
    auto* store = ZRNDatabaseManager::Instance();
    const int count = itemData_->currentYearLikeCount();
    // The list hears of the count whether or not this screen is still there to go back to it: the one that the store
    // holds after the vote, where it says, as a server that counted other votes meanwhile does.
    std::function<void(const RefVector<ZRNItemData>&)> noteCount;
    if (voteHandler_) {
        // The sum is made in double, where a count at the largest int cannot overflow, and then
        // cast back. A like on 7 gives 8 and a dislike 6, used only when the answer brings no set.
        // The handler is copied, so the call does not need the screen.
        noteCount = [handler = voteHandler_, newCount = saturatingCast<int>(count + (likes ? 1.0 : -1.0))](
                        const RefVector<ZRNItemData>& counted) {
            handler(counted.empty() ? newCount : counted.front()->currentYearLikeCount());
        };
    }
    auto completion = whenStored(
        ZRNLocalString::MESSAGE_vote(), [](auto& screen) { screen.goBack(); }, std::move(noteCount));
    if (likes) {
        store->setLikeItem(itemData_->getDocumentID(), count, this, std::move(completion));
    } else {
        store->setDislikeItem(itemData_->getDocumentID(), count, this, std::move(completion));
    }
}

void ZRNItemDetailController::goBack() {
    // The store may answer once another screen has been opened over this one, or once this one has left.
    auto* navigation = getNavigationController();
    if (!navigation) return;
    QXArray* stack = navigation->getLayerControllers();
    const long index = stack->getIndexOfObject(this);
    // With the list at 0, this screen at 1 and the tags at 2, it pops to 0 and so closes both. At
    // index 0 there is no screen below to go to.
    if (index > 0)
        navigation->popToLayerController(kindCast<QVLayerController>(stack->getObjectAtIndex(index - 1)), true);
}

ZRNWriteCompletion ZRNItemDetailController::whenStored(
    std::string storedNotice, std::function<void(ZRNItemDetailController&)> stored,
    std::function<void(const RefVector<ZRNItemData>&)> storedAnyway) {
    // Takes effect as soon as the completion is made, so the caller must hand it to the store
    // without a way out in between.
    setWriting(true);
    // Captures no screen, so each completion can hold its own copy of it, whether the screen lives
    // or not.
    const auto tell = [storedNotice = std::move(storedNotice), storedAnyway = std::move(storedAnyway)](
                          const RefVector<ZRNItemData>& sets, QXError* error) {
        if (!error && storedAnyway) storedAnyway(sets);
        showNotice(noticeOf(error, storedNotice));
    };
    // The store calls `heard` only while the screen listens, and the screen stops listening before it goes.
    ZRNItemListBlock heard = [self = WeakRef(this), tell, stored = std::move(stored)](auto sets, QXError* error) {
        // The outcome is told even if the screen is gone. The lock then holds the screen through
        // `stored`, which may close it.
        tell(sets, error);
        const auto screen = self.lock();
        if (!screen) return;
        screen->setWriting(false);
        if (!error) stored(*screen);
    };
    return {std::move(heard), [tell](auto sets, QXError* error) { tell(sets, error); }};
}

ZRNWriteCompletion ZRNItemDetailController::closeWhenStored(std::string notice) {
    return whenStored(std::move(notice), [](ZRNItemDetailController& screen) { screen.dismissLayerController(); });
}

std::string ZRNItemDetailController::rowText(size_t row) const {
    // Read without the getter, which would give an untitled entry an empty "title" to be saved.
    return valueAt(entries_[row]->getDatas(), "title").asString();
}

void ZRNItemDetailController::setRowText(size_t row, const std::string& text) {
    entries_[row]->setTitle(Value(text));
}

void ZRNItemDetailController::appendRow() {
    entries_.emplace_back(ZRNItemDetailData::Create()->init(ValueMap()));
}

// `row` must be below rowCount(), since erasing at the end is undefined; the base class looks the
// row up against that count first.
void ZRNItemDetailController::removeRow(size_t row) {
    entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(row));
}

}  // namespace community
