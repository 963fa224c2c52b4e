#include "community/screens/sets/ZRNItemTableCell.h"

#include <algorithm>

#include "community/data/records/ZRNItemData.h"
#include "platform/engine/graphics/Label.h"
#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/text/QVText.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/ColorBlock.h"

namespace community {
namespace {

constexpr float margin = 10;
constexpr Size badgeSize{52, 22};
constexpr float badgeFontSize = 10;
constexpr float titleWidthShare = 0.75f;
constexpr float circleSide = 23;
constexpr float circleXShare = 0.92f;
constexpr char circleImage[] = "zentrib/plus/icon/circle_s.png";
constexpr Size likeSize{80, 25};
constexpr float likeGap = 5;
constexpr float likeFontSize = 9;
constexpr Vec2 middle{0.5f, 0.5f};

QVText* addText(Node* parent, const Rect& frame, const char* colorKey, QXAlign align) {
    auto* text = QVText::Create()->init(frame);
    text->setTextColor(ZRCThemeManager::getColor(colorKey));
    text->setTextAlign(align);
    parent->addChild(text, frontmostZOrder);
    return text;
}

float unwrappedWidth(const Label& label) {
    if (label.getString().empty()) return 0;
    return Label::createWithSystemFont(label.getString(), label.getFontName(), label.getFontSize())
        ->getContentSize()
        .width;
}

}  // namespace

ZRNItemTableCell::ZRNItemTableCell() {
    getTextLayer()->setTextColor(ZRCThemeManager::getColor("text"));
}

ZRNItemTableCell* ZRNItemTableCell::init(const std::string& identifier) {
    Super::init(identifier);
    addBadge();
    addCircle();
    return this;
}

void ZRNItemTableCell::addBadge() {
    const Size size = badgeSize * QXDevice::baseScale;
    badge_ = addColorBlock(*this, themeColorOr("navigation", Color::CLEAR), {Vec2::ZERO, size}, 0);

    categoryText_ = addText(badge_, {Vec2::ZERO, size}, "navigation_text", QXAlign::Center);
    categoryText_->setFont(QXFont::Create()->init(badgeFontSize));
}

void ZRNItemTableCell::addCircle() {
    const float scale = QXDevice::baseScale;
    const Rect bounds(0, 0, circleSide * scale, circleSide * scale);
    circle_ = QVImageLayer::Create()->init(bounds);
    circle_->setAnchorPoint(middle);
    circle_->setImage(QXImage::Create()->init(circleImage));
    circle_->setColor(ZRCThemeManager::getColor("button"));
    addChild(circle_);

    countText_ = addText(circle_, bounds, "button_text", QXAlign::Center);
    countText_->setAnchorPoint(middle);

    const Vec2 likeEnd(-(circleSide / 2 + likeGap) * scale, 0);
    likeText_ = addText(circle_, {likeEnd, likeSize * scale}, "text_dark", QXAlign::Right);
    likeText_->setAnchorPoint({1, 0.5f});
    likeText_->setFont(QXFont::Create()->init(likeFontSize));
}

void ZRNItemTableCell::layoutSublayers() {
    Super::layoutSublayers();
    if (!badge_) return;

    const auto [width, height] = getContentSize();
    const Size badge = badge_->getContentSize();
    const float gap = margin * QXDevice::baseScale;
    badge_->setPosition(Vec2(gap, (height - badge.height) / 2));
    getTextLayer()->setFrame({badge.width + 2 * gap, 0, width * titleWidthShare, height});
    circle_->setPosition(Vec2(width * circleXShare, height / 2));
    insetTitle();
}

void ZRNItemTableCell::insetTitle() {
    const float likesStart =
        circle_->getPositionX() + likeText_->getPositionX() - unwrappedWidth(*likeText_->getLabel());
    QVText* title = getTextLayer();
    const float overlap = title->getFrame().maxX() - (likesStart - likeGap * QXDevice::baseScale);
    title->setTextEdgeInsets({.right = std::max(overlap, 0.0f)});
    title->layoutSublayers();
}

void ZRNItemTableCell::setItemData(ZRNItemData* item, int year) {
    if (!item || !badge_) return;
    categoryText_->setText(ZRNItemData::itemCategoryString(item->getItemCategory().asString()));
    getTextLayer()->setText(item->getTitle().asString());
    countText_->setText(std::to_string(item->getItemDetailList().size()));

    const int likes = year > 0 ? item->likeCount(year) : 0;
    likeText_->setText(likes > 0 ? QXStringUtils::format("%s : %d\n(%d)", ZRCLocalString::like().c_str(), likes, year)
                                 : "");
    if (didAdd()) insetTitle();
}

}  // namespace community
