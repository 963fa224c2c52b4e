/*
 * Lets the user search for an address and hands the chosen one to a callback. A typed keyword
 * becomes a request URL, the reply's matches replace the list of results, and the table is
 * reloaded from it; a row's button then leads back to its record through the index path that the
 * button carries. The buttons share one handler, which tells them apart by tag. A new search
 * empties the list first, and a choice runs the success callback before the screen is dismissed.
 */
#include "service/ui/screens/ZRCAddressApiLayerController.h"

#include <utility>

#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/http/QXURLRequest.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/screens/navigation/QVNavigationBar.h"
#include "qorvex/screens/navigation/QVNavigationController.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/records/address/ZRCAddressKlidApiData.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/widgets/ZRCButton.h"
#include "service/ui/widgets/ZRCTextField.h"

namespace service {
namespace {

enum class Tag { Search = 0, Choose = 1, Close = 2 };

constexpr char baseUrlSetting[] = "service.address_search.base_url";
constexpr char confirmKeySetting[] = "service.address_search.confirm_key";

constexpr float searchBarHeight = 40;
constexpr int closeTouchPriority = -129;

constexpr char rowIdentifier[] = "cell";
constexpr float rowHeight = 55;
constexpr float textInset = 13;
constexpr float detailFontSize = 10;
constexpr float buttonMargin = 10;
constexpr Size buttonSize{50, 30};

// Of the screen's width, or of the row's size.
constexpr float fieldShare = 0.75f;
// With y running upward, a row 55 high has its title box from 19.25 to 49.5 and its detail box
// from 0 to 22.
constexpr float titleY = 0.35f;
constexpr Size titleShare{0.74f, 0.55f};
constexpr Size detailShare{0.7f, 0.4f};

// The key goes in as given, so an empty one yields the URL for the log. The request asks for 100
// matches, and no further page is fetched.
std::string searchUrl(const std::string& keyword, const std::string& confirmKey) {
    // The keyword is free text and may hold spaces or Korean letters, which cannot stand in a URL
    // unescaped.
    const QXString* escaped =
        QXString::create(keyword)->stringByAddingPercentEscapesUsingEncoding(QXString::defaultCStringEncoding());
    // The base address is joined on outside the format string, so a percent sign in it is not read
    // as a placeholder.
    return Settings::text(baseUrlSetting) +
           QXStringUtils::format(
               "/addrlink/addrLinkApi.do?currentPage=0&countPerPage=100&keyword=%s&confmKey=%s&resultType=json",
               escaped->UTF8String(), confirmKey.c_str());
}

/// The height of what the navigation bar and the search bar leave.
float listHeight(Size screen) {
    // A screen 700 high with a navigation bar of 60 and a scale of 1 leaves 600. The table's
    // height and the search bar's y both come from here, so the two meet without a gap.
    return screen.height - ZRCThemeManager::Instance()->getNavigationBarHeight() -
           searchBarHeight * QXDevice::baseScale;
}

}  // namespace

ZRCAddressApiLayerController::ZRCAddressApiLayerController() {
    QVLayerController::setTitle("주소 검색");
}

ZRCAddressApiLayerController::~ZRCAddressApiLayerController() {
    // The bar may outlive this screen, which is the button's target.
    if (closeButton_) closeButton_->removeFromParent();
}

ZRCAddressApiLayerController* ZRCAddressApiLayerController::init(SuccessCallback onSuccess, FailureCallback onFailure) {
    onSuccess_ = std::move(onSuccess);
    onFailure_ = std::move(onFailure);
    return this;
}

void ZRCAddressApiLayerController::layerDidLoad() {
    addSearchBar();
    addTable();
    // Comes after addSearchBar, which makes the field.
    keywordField_->becomeFirstResponder();
}

void ZRCAddressApiLayerController::layerDidAppear(QXContext* /*context*/) {
    QVNavigationController* stack = getNavigationController();
    if (!stack) return;
    // Made on the first appearance and reused later, so the destructor has a single button to take
    // off the bar.
    if (!closeButton_) closeButton_ = makeCloseButton();
    setNavigationBarTitle(getTitle());
    // The bar belongs to the stack and may still show the right-hand layer of another screen.
    stack->getNavigationBar()->setRightLayer(nullptr);
    stack->getNavigationBar()->setLeftLayer(closeButton_);
}

void ZRCAddressApiLayerController::layerDidDisappear(QXContext* /*context*/) {
    if (keywordField_) keywordField_->resignFirstResponder();
}

void ZRCAddressApiLayerController::addSearchBar() {
    const Size size = getLayerSize();
    // On a screen 400 wide the field takes x 0 to 300 and the search button the remaining 100.
    const Rect fieldFrame{0, listHeight(size), fieldShare * size.width, searchBarHeight * QXDevice::baseScale};
    keywordField_ = ZRCTextField::Create()->init(fieldFrame);
    keywordField_->setPlaceholder("주소를 입력해주세요.");
    getLayer()->addChild(keywordField_);

    ZRCButton* button = ZRCButton::Create()->init(
        Rect{fieldFrame.maxX(), fieldFrame.minY(), size.width - fieldFrame.maxX(), fieldFrame.size.height});
    button->setText("검색");
    button->setTag(Tag::Search);
    button->addTarget(this, &ZRCAddressApiLayerController::buttonTapped);
    getLayer()->addChild(button);
}

void ZRCAddressApiLayerController::addTable() {
    table_ = QVTableLayer::Create()->init({0, 0, getLayerSize().width, listHeight(getLayerSize())});
    table_->setDataSource(this);
    table_->delegate = this;
    table_->setSeparatorColor(ZRCThemeManager::getColor("separator"));
    getLayer()->addChild(table_);
}

QVButton* ZRCAddressApiLayerController::makeCloseButton() {
    const float side = navigationBarHeight();
    QVButton* button = QVButton::Create()->init(Rect{0, 0, side, side});
    button->setImage(QXImage::Create()->init("icon/down.png"));
    button->setImageColor(ZRCThemeManager::getColor("navigation_text"));
    button->setTouchPriority(closeTouchPriority);
    button->setTag(Tag::Close);
    button->addTarget(this, &ZRCAddressApiLayerController::buttonTapped);
    return button;
}

void ZRCAddressApiLayerController::buttonTapped(Ref* sender) {
    switch (tagOf<Tag>(sender)) {
    case Tag::Search: return searchTypedKeyword();
    // The sender is the button from makeRow, whose user object is the index path set when its row
    // was last filled; choose returns on a null one.
    case Tag::Choose: return choose(kindCast<QXIndexPath>(static_cast<Node*>(sender)->getUserObject()));
    case Tag::Close: return dismissLayerController();
    }
}

void ZRCAddressApiLayerController::searchTypedKeyword() {
    const std::string keyword = keywordField_ ? keywordField_->getText() : "";
    if (!keyword.empty()) return searchAddress(keyword);
    QVAlert::Create()->init(QVAlertType::Native, "", "텍스트를 입력해주세요.", "확인")->show();
}

void ZRCAddressApiLayerController::searchAddress(const std::string& keyword) {
    // Clears the old matches at once, so none of them can be chosen while the new search is under
    // way.
    showMatches({});
    // The key is a secret, so the log has the address without it.
    QX_DEBUG_LOG("[ZRCAddressApiLayerController] apiUrl : %s", searchUrl(keyword, "").c_str());
    QXURLRequest* request = QXURLRequest::Create()->init(searchUrl(keyword, Settings::text(confirmKeySetting)));
    search_.start(request, [this](const Value& reply) { searchDidAnswer(reply); });
}

void ZRCAddressApiLayerController::searchDidAnswer(const Value& reply) {
    QX_LOG(QXDebugTag::verbose, "[ZRCAddressApiLayerController] Value : %s", reply.getDescription().c_str());
    showMatches(reply["results"]["juso"].asVector());
}

void ZRCAddressApiLayerController::showMatches(const ValueVector& matches) {
    results_.clear();
    for (const Value& match : matches) results_.emplace_back(ZRCAddressKlidApiData::Create()->init(match.asMap()));
    // The reload must follow the change, as the table takes its row count and texts from results_.
    if (table_) table_->reloadData();
}

void ZRCAddressApiLayerController::choose(const QXIndexPath* path) {
    // The path dates from when the row was filled, and the list may have changed since: with 3
    // results, row 3 or above is refused.
    if (!path || path->row >= results_.size()) return;
    // Set before the callback runs, so the choice is in place when the callback receives this
    // object.
    chosenAddress_ = ZRCAddressKlidApiData::Create()->init(results_[path->row]->getDatas());

    // The callback may close the screen itself.
    const RefPtr self(this);
    // The copy keeps the running function alive even if the callback leads to onSuccess_ being
    // replaced.
    if (const auto onSuccess = onSuccess_) onSuccess(this);
    dismissLayerController();
}

long ZRCAddressApiLayerController::tableLayerNumberOfRowsInSection(QVTableLayer* /*table*/, long /*section*/) {
    return std::ssize(results_);
}

float ZRCAddressApiLayerController::tableLayerHeightForRowAtIndexPath(QVTableLayer* /*table*/, QXIndexPath* /*path*/) {
    return rowHeight * QXDevice::baseScale;
}

QVTableLayerCell* ZRCAddressApiLayerController::tableLayerCellForRowAtIndexPath(QVTableLayer* table,
                                                                                QXIndexPath* path) {
    QVTableLayerCell* row = table->dequeueReusableCellWithIdentifier(rowIdentifier);
    if (!row) row = makeRow({table->getWidth(), tableLayerHeightForRowAtIndexPath(table, path)});
    // A reused row's button carries the path of an earlier place, so it is replaced for new and
    // reused rows alike. The clone gives the button a path of its own, apart from the table's.
    row->getChildByTag(Tag::Choose)->setUserObject(path->clone());
    // The row count comes from results_ as well, so the index is in range as long as the table was
    // reloaded after the last change.
    row->getTextLayer()->setText(results_.at(path->row)->getRoadAddr().asString());
    return row;
}

QVTableLayerCell* ZRCAddressApiLayerController::makeRow(Size size) {
    const float scale = QXDevice::baseScale;
    const float left = textInset * scale;
    QVTableLayerCell* row = QVTableLayerCell::Create()->init(rowIdentifier);

    QVText* title = row->getTextLayer();
    title->setFrame({left, titleY * size.height, titleShare.width * size.width, titleShare.height * size.height});
    title->setTextColor(ZRCThemeManager::getColor("text"));

    QVText* detail =
        QVText::Create()->init({left, 0, detailShare.width * size.width, detailShare.height * size.height});
    detail->setTextColor(ZRCThemeManager::getColor("text_light"));
    detail->setTextAlign(QXAlign::TopLeft);
    detail->setFont(QXFont::Create()->init(detailFontSize));
    row->setDetailTextLayer(detail);
    row->addChild(detail);

    // Right-aligned with a margin and centred in height: with a scale of 1, a row of 400 by 55
    // puts the 50 by 30 button at x 340, y 12.5.
    const Vec2 corner{size.width - (buttonSize.width + buttonMargin) * scale,
                      (size.height - buttonSize.height * scale) / 2};
    ZRCButton* button = ZRCButton::Create()->init({corner, buttonSize * scale}, ZRCButtonStyle::Outlined);
    button->setText("선택");
    // The title is in the button colour, which may be as dark as the screen; its text colour is sure to stand out.
    button->setBackgroundColor(ZRCThemeManager::getColor("button_text"));
    // The tag is also how tableLayerCellForRowAtIndexPath finds this button in a row.
    button->setTag(Tag::Choose);
    button->addTarget(this, &ZRCAddressApiLayerController::buttonTapped);
    row->addChild(button);
    return row;
}

}  // namespace service
