/*
 * Builds a card from the data, has it saved as a picture and then shows the picture in the card's
 * place. `init` only stores the type and the data; `layerDidAdd` builds the card, so a save before
 * the page is in a layer finds no `contentLayer_` and draws nothing. `saveScreenShotJpg` gets its
 * answer in a later callback, which goes on to `showScreenShot` or closes the page.
 * `shareScreenShot` is not part of that chain: it waits on a timer and looks for the file when
 * that fires.
 */
#include "community/data/share/ZRNShareScreenShotLayer.h"

#include <algorithm>
#include <filesystem>

#include "community/data/ZRNLocalString.h"
#include "community/data/ZRNNotice.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/scene/ColorLayer.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXTimer.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace community {
namespace {

using Type = ZRNShareScreenShotLayerType;

// Shares of the window's width.
constexpr float footerShare = 0.2F;
constexpr float dateCardHeightShare = 1.3F;
constexpr float dateCardHeaderShare = 0.7F;

constexpr float iconShareOfHeader = 0.35F;
constexpr float listRowHeight = 40;
constexpr float shownDateCardScale = 0.85F;

constexpr Color headlineGreen{65, 188, 95};
constexpr Color titleGray{85, 85, 85};
constexpr Color noteGray{128, 128, 128};
constexpr Color dateCardCover = Color::BLACK.withAlpha(180);

struct AppIdentity {
    std::string iconFile;
    std::string title;
};

// Services 503 and 504 read their icon and title key from a setting such as
// "community.share_card.503"; the others use the app's own strings. An icon file that does not
// exist becomes an empty name, while the title is still looked up.
AppIdentity runningApp() {
    const ZRCServiceCode code = ZRCGlobal::serviceCode();
    if (isAmong(code, {503, 504})) {
        const Value fixed = Settings::get(QXStringUtils::format("community.share_card.%d", code));
        const std::string icon = fixed["icon"].asString();
        return {FileUtils::getInstance()->isFileExist(icon) ? icon : "",
                QXLocale::availableBundleLocale()->localizedStringForKey(fixed["title_key"].asString())};
    }
    const auto* strings = ZRNLocalString::Instance();
    return {strings->userString(ZRNUserString::appIconFile), strings->userString(ZRNUserString::appTitle)};
}

Size windowSize() {
    return Director::getInstance()->getWinSize();
}

/// Longer lists shrink, so that the picture stays near one screen.
float listScale(size_t lineCount) {
    // The limits are inclusive: 10 lines keep the full size, 11 drop to 0.8 and 31 to 0.6. Beyond
    // that the scale stays, and the card grows with each further line.
    if (lineCount <= 10) return 1;
    if (lineCount <= 20) return 0.8F;
    return lineCount <= 30 ? 0.7F : 0.6F;
}

// The first line is known by its address, not its text, so equal lines keep their separator: "a"
// and "a" give "a, a". An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(&line == lines.data() ? "" : ", ").append(line);
    return text;
}

QXColor* colorOf(Color color) {
    return QXColor::Create()->init(color);
}

QXColor* themeColor(const char* key) {
    return ZRCThemeManager::getColor(key);
}

QXFont* fontOf(float size) {
    return QXFont::Create()->init(size);
}

struct TextLook {
    QXColor* color = nullptr;
    QXFont* font = nullptr;
    QXAlign align = QXAlign::Center;
    /// In design units.
    float sideInset = 0;
};

// `frame` is in the parent's coordinates and already in final size; only the side inset is
// multiplied by the base scale here.
void addText(Node* parent, const std::string& text, const Rect& frame, const TextLook& look, int zOrder = 0) {
    auto* label = QVText::Create()->init(frame);
    label->setTextAlign(look.align);
    label->setFont(look.font);
    label->setTextColor(look.color);
    label->setTextEdgeInsets(QVEdgeInsets{.left = look.sideInset, .right = look.sideInset} * QXDevice::baseScale);
    label->setText(text);
    parent->addChild(label, zOrder);
}

QVLayer* addLayer(Node* parent, const Rect& frame) {
    auto* layer = QVLayer::Create()->init(frame);
    parent->addChild(layer);
    return layer;
}

/// A strip across `layer`, with its bottom and height as shares of the layer's height.
Rect strip(const QVLayer* layer, float bottom, float height) {
    // The result is in the layer's own coordinates, with y running upwards: in a layer 400 high, a
    // bottom of 0.3 and a height of 0.3 give y from 120 to 240.
    return {0, bottom * layer->getHeight(), layer->getWidth(), height * layer->getHeight()};
}

// Lies along the top edge of `content`. At an `iconScale` of 1 the icon fills 0.525 to 0.875 of
// the header's height, so text strips that reach above 0.525 run into it. The scale comes on top
// of the height: 0.8 with a header of 320 gives an icon of 89.6.
QVLayer* addHeader(QVLayer* content, float height, float iconScale = 1) {
    auto* header = addLayer(content, {0, content->getHeight() - height, content->getWidth(), height});
    const float side = iconScale * iconShareOfHeader * height;
    auto* icon = QVImageLayer::Create()->init(Rect{0.5F * header->getWidth(), 0.7F * height, side, side});
    icon->setAnchorPoint({0.5F, 0.5F});
    icon->setImage(QXImage::Create()->init(runningApp().iconFile));
    header->addChild(icon);
    return header;
}

void addFooter(QVLayer* content, float height, const TextLook& look) {
    auto* footer = addLayer(content, {0, 0, content->getWidth(), height});
    addText(footer, SharePage::footerText, footer->getBounds(), look);
}

}  // namespace

ZRNShareScreenShotLayer* ZRNShareScreenShotLayer::init(Type type, ZRNShareScreenShotData* data) {
    type_ = type;
    // The builders use `data_` without a check, so it must not become null.
    data_ = data ? data : ZRNShareScreenShotData::Create();
    return this;
}

void ZRNShareScreenShotLayer::layerDidAdd() {
    Super::layerDidAdd();
    switch (type_) {
    case Type::Plain: buildSquareCard(""); break;
    case Type::ShareCode:
        buildSquareCard(ZRNLocalString::Instance()->userString(ZRNUserString::shareCodeCaption) + '\n' +
                        data_->getShareCode());
        break;
    case Type::Date: buildDateCard(); break;
    case Type::ResultList: buildListCard(); break;
    // The zero size makes `saveScreenShotJpg` return before it draws.
    default: addContentLayer({});
    }
    addCloseButton();
}

// The side is the window's height, so in a portrait window the card is wider than the screen until
// `showScreenShot` scales its picture. A window of 400 by 800 gives a card of 800 by 800 with a
// header 400 high and a footer of 80.
void ZRNShareScreenShotLayer::buildSquareCard(const std::string& headline) {
    const Size window = windowSize();
    const float side = window.height;
    addContentLayer({side, side});
    addColorBlock(*contentLayer_, colorOf(Color::WHITE), getBounds());

    auto* header = addHeader(contentLayer_, window.width);
    addText(header, headline, strip(header, 0, 0.35F), {colorOf(headlineGreen), fontOf(26), QXAlign::Top});
    addText(header, runningApp().title, strip(header, 0.3F, 0.3F), {colorOf(titleGray), fontOf(24)});

    // This is the day on which the card is built, not the result date of the data.
    const QXDate* today = QXDate::Create();
    const std::string setLine = QXStringUtils::format("%s\n(%d/%d/%d)", data_->getTitle().c_str(), today->getYear(),
                                                      today->getMonth(), today->getDay());
    // Drawn in front, because the header reaches down over this text once the window's width is
    // more than 0.6 of its height.
    addText(contentLayer_, setLine, {0.15F * side, 0.1F * side, 0.7F * side, 0.3F * side},
            {colorOf(noteGray), fontOf(18)}, frontmostZOrder);
    addFooter(contentLayer_, footerShare * window.width, {colorOf(noteGray), fontOf(14)});
}

// A window 400 wide gives a card of 400 by 520, with a header of 280 and a footer of 80. The
// strips for the title and the results are shares of the 520 instead, and overlap between 0.28 and
// 0.46 of it.
void ZRNShareScreenShotLayer::buildDateCard() {
    const float width = windowSize().width;
    addContentLayer({width, dateCardHeightShare * width});
    addColorBlock(*contentLayer_, themeColor("background"), getBounds());

    auto* header = addHeader(contentLayer_, dateCardHeaderShare * width);
    addText(header, dateHeadline(getResultDate() ? getResultDate() : data_->getResultDate()), strip(header, 0, 0.25F),
            {themeColor("text_dark"), fontOf(18), QXAlign::Top});
    addText(header, runningApp().title, strip(header, 0.25F, 0.25F), {themeColor("text"), fontOf(26)});

    addText(contentLayer_, data_->getTitle(), strip(contentLayer_, 0.28F, 0.25F),
            {.color = themeColor("text_highlight"), .font = fontOf(22), .sideInset = 10});
    addText(contentLayer_, joined(data_->getResultVector()), strip(contentLayer_, 0.06F, 0.4F),
            {.color = themeColor("text_light"), .font = fontOf(14), .sideInset = 15});
    addFooter(contentLayer_, footerShare * width, {themeColor("text_dark")});
}

// Every measure follows the scale. With 12 lines, a window 400 wide and a base scale of 1, the
// scale is 0.8: width and header are 320, the footer 64 and a row 32, so the card is 64 + 320 + 11
// * 32 = 736 high.
void ZRNShareScreenShotLayer::buildListCard() {
    const std::vector<std::string> lines = data_->getResultVector();
    const float scale = listScale(lines.size());
    const float width = scale * windowSize().width;
    const float headerHeight = width;
    const float footerHeight = footerShare * width;
    const float rowHeight = scale * listRowHeight * QXDevice::baseScale;

    // The top row lies in the free foot of the header, so it adds no height.
    const auto rowsBelowHeader = static_cast<float>(std::max<size_t>(lines.size(), 1) - 1);
    // An empty list counts as one row, since 0 - 1 would wrap around in `size_t`; its card is just
    // header and footer.
    addContentLayer({width, footerHeight + headerHeight + rowHeight * rowsBelowHeader});
    addColorBlock(*contentLayer_, themeColor("background"), getBounds());

    auto* header = addHeader(contentLayer_, headerHeight, scale);
    addText(header, listHeadline, strip(header, 0, 0.25F), {themeColor("text_dark"), fontOf(14 * scale), QXAlign::Top});
    addText(header, runningApp().title, strip(header, 0.25F, 0.25F), {themeColor("text"), fontOf(26 * scale)});

    // The rows run upwards from the footer.
    float bottom = footerHeight;
    for (const std::string& line : lines) {
        // The first line ends up lowest. The rows belong to the page and not to `contentLayer_`,
        // so hiding that layer does not hide them.
        addText(this, line, {0, bottom, width, rowHeight}, {themeColor("text"), fontOf(20 * scale)});
        bottom += rowHeight;
    }
    addFooter(contentLayer_, footerHeight, {themeColor("text_dark"), fontOf(12 * scale)});
}

// The size must be set first, as the content layer takes its frame from the page's bounds.
// `showScreenShot` later reads the same size back as the card's.
void ZRNShareScreenShotLayer::addContentLayer(Size size) {
    setContentSize(size);
    contentLayer_ = addLayer(this, getBounds());
}

void ZRNShareScreenShotLayer::saveScreenShotJpg() {
    // If this save fails, an earlier picture must not be shown and shared in its place.
    std::error_code ignored;
    // With an error code this does not throw, so a file that is absent or cannot be removed does
    // not stop the save.
    std::filesystem::remove(saveFilePath(), ignored);
    if (!contentLayer_ || getWidth() < 1 || getHeight() < 1) return;

    // Undoes an earlier `showScreenShot`; otherwise the old picture would be drawn into the new
    // one, and the card itself would be missing from it.
    removePicture();
    contentLayer_->setHidden(false);
    renderToFile([this](bool saved) {
        // The page may have been closed while the file was being written; then there is nothing to
        // show and no notice either.
        if (!getParent()) return;
        if (saved) return showScreenShot();
        // With no picture to show or to share, the card would only hide the screen underneath.
        removeFromParent();
        showNotice(ZRNLocalString::MESSAGE_cannot_save());
    });
}

void ZRNShareScreenShotLayer::showScreenShot() {
    if (!contentLayer_) return;
    contentLayer_->setHidden(true);

    const Size window = windowSize();
    const Size card = getContentSize();
    // Scales the card about a given centre: 400 by 520 at 0.85 around (200, 260) becomes 340 by
    // 442 at (30, 39).
    const auto scaledAround = [&](float scale, Vec2 center) {
        const Size size{scale * card.width, scale * card.height};
        return Rect{center.x - size.width / 2, center.y - size.height / 2, size.width, size.height};
    };

    switch (type_) {
    case Type::Plain:
    case Type::ShareCode:
        // Shrinks to the window's width but never enlarges. A card of 800 by 800 in a window 400
        // wide is halved and fills x from 0 to 400 and y from 200 to 600.
        return showPicture(scaledAround(std::min(1.0F, window.width / card.width), {window.width / 2, card.height / 2}),
                           Color::WHITE, 0);
    case Type::Date:
        return showPicture(scaledAround(shownDateCardScale, {card.width / 2, card.height / 2}), dateCardCover, 0);
    case Type::ResultList:
        // Fits the height and rests on the bottom edge: a card of 320 by 800 in a window of 400 by
        // 600 is scaled by 0.75 and shown as 240 by 600 at (80, 0).
        const float scale = std::min(1.0F, window.height / card.height);
        // The cover has to lie this far forward to hide the rows, which stay visible when
        // `contentLayer_` is hidden.
        return showPicture(scaledAround(scale, {window.width / 2, scale * card.height / 2}), Color::WHITE,
                           frontmostZOrder - 1);
    }
}

void ZRNShareScreenShotLayer::showPicture(const Rect& frame, Color coverColor, int coverZOrder) {
    removePicture();
    cover_ = addColorBlock(*this, colorOf(coverColor), {Vec2::ZERO, windowSize()}, coverZOrder);
    picture_ = addSavedPicture(frame);
}

void ZRNShareScreenShotLayer::removePicture() {
    // Both members are emptied before the nodes are detached, so a second call finds nothing to
    // remove.
    for (const auto& node : {std::move(cover_), std::move(picture_)}) {
        if (node) node->removeFromParent();
    }
}

void ZRNShareScreenShotLayer::shareScreenShot() {
    // The path is copied and the file looked for only when the timer fires, which gives a save
    // still under way time to finish.
    const auto share = [path = saveFilePath()](float) {
        if (FileUtils::getInstance()->isFileExist(path)) QVApplication::Instance()->shareImageFile(path);
    };
    QXTimer::scheduleOnce(share, static_cast<Node*>(this), shareDelay, shareTimerKey);
}

}  // namespace community
