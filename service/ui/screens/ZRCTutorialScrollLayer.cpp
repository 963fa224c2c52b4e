#include "service/ui/screens/ZRCTutorialScrollLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/ui/controls/QVPageControl.h"
#include "service/core/text/ZRCStringUtils.h"
#include "service/ui/ColorBlock.h"
#include "service/ui/widgets/ZRCButton.h"

namespace service {
namespace {

constexpr char finishedKey[] = "zrc.user.key.tutorial_loaded";

constexpr int overlayTouchDepth = 5;
constexpr float minZoom = 0.5f;
constexpr float maxZoom = 4;

// Of the tutorial's width or height.
constexpr float dotsY = 0.07f;
constexpr float startY = 0.2f;
constexpr float backX = 0.15f;
constexpr float nextX = 0.85f;

constexpr float dotsHeight = 50;
constexpr float arrowLift = 4;
constexpr Size arrowSize{35, 35};
constexpr Size startSize{90, 35};
constexpr float buttonFontSize = 14;
constexpr Color buttonColor{0, 0, 0, 120};

/// A page is the current one as soon as a third of it has come in from the right.
int pageAt(float offset, float pageWidth, int pageCount) {
    if (pageWidth <= 0 || pageCount == 0) return 0;
    const float scrolled = std::max(-offset, 0.0f);
    return std::clamp(saturatingCast<int>(std::floor((scrolled - pageWidth / 3) / pageWidth) + 1), 0, pageCount - 1);
}

}  // namespace

ZRCTutorialScrollLayer::ZRCTutorialScrollLayer() : backgroundColor_(QXColor::Create()->init(Color::WHITE)) {
    QVLayer::setTouchDepth(overlayTouchDepth);
}

ZRCTutorialScrollLayer::~ZRCTutorialScrollLayer() {
    if (scrollLayer_) scrollLayer_->delegate = nullptr;
}

ZRCTutorialScrollLayer* ZRCTutorialScrollLayer::init(const Rect& frame) {
    return init(frame, type_);
}

ZRCTutorialScrollLayer* ZRCTutorialScrollLayer::init(const Rect& frame, ZRCTutorialScrollLayerType type) {
    Super::init(frame);
    type_ = type;
    return this;
}

bool ZRCTutorialScrollLayer::isTutorialLoaded() {
    return !QXUserDefaults::Instance()->stringForKey(finishedKey).empty();
}

void ZRCTutorialScrollLayer::setBackgroundColor(QXColor* color) {
    backgroundColor_ = color;
}

void ZRCTutorialScrollLayer::addPage(Node* page) {
    if (page) pages_.emplace_back(page);
}

void ZRCTutorialScrollLayer::layerDidAdd() {
    Super::layerDidAdd();
    addBackground();
    addControls();
    addScrollLayer();
    setupPages();
}

void ZRCTutorialScrollLayer::addBackground() {
    addColorBlock(*this, backgroundColor_, getBounds());
    QVButton* shield = QVButton::Create()->init(getBounds());
    shield->setTouchDepth(getTouchDepth());
    addChild(shield, backmostZOrder);
}

void ZRCTutorialScrollLayer::addControls() {
    const float scale = QXDevice::baseScale;
    const auto [width, height] = getContentSize();

    pageControl_ = QVPageControl::Create()->init({0, dotsY * height, width, dotsHeight * scale});
    pageControl_->setNumberOfPages(pageCount());
    addChild(pageControl_, frontmostZOrder);

    const Rect startFrame{{width / 2, startY * height}, startSize * scale};
    startButton_ = addButton(Tag::Start, ZRCStringUtils::buttonStart(), startFrame, {0.5f, 0.5f});

    const float arrowY = pageControl_->getPositionY() + arrowLift * scale;
    backButton_ = addButton(Tag::Back, "◀", {{backX * width, arrowY}, arrowSize * scale}, {0.5f, 0});
    nextButton_ = addButton(Tag::Next, "▶", {{nextX * width, arrowY}, arrowSize * scale}, {0.5f, 0});
    backButton_->setVisible(false);
}

ZRCButton* ZRCTutorialScrollLayer::addButton(Tag tag, const std::string& title, const Rect& frame, Vec2 anchor) {
    ZRCButton* button = ZRCButton::Create()->init(frame, ZRCButtonStyle::CustomOutlined);
    button->setText(title);
    button->setFont(QXFont::Create()->init(buttonFontSize));
    button->setBackgroundColor(QXColor::Create()->init(buttonColor));
    button->setBackgroundRoundColor(QXColor::Create()->init(Color::CLEAR));
    button->setTouchDepth(getTouchDepth() + 1);
    button->setAnchorPoint(anchor);
    button->setTag(tag);
    button->addTarget(this, &ZRCTutorialScrollLayer::buttonTapped);
    addChild(button, frontmostZOrder);
    return button;
}

void ZRCTutorialScrollLayer::addScrollLayer() {
    scrollLayer_ = QVScrollLayer::Create()->init(getBounds());
    scrollLayer_->setContainerSize({getWidth() * static_cast<float>(pageCount()), getHeight()});
    scrollLayer_->setTouchDepth(getTouchDepth() + 1);
    scrollLayer_->setMinZoomScale(minZoom);
    scrollLayer_->setMaxZoomScale(maxZoom);
    scrollLayer_->setPagingEnabled(true);
    scrollLayer_->delegate = this;
    addChild(scrollLayer_);
}

void ZRCTutorialScrollLayer::setupPages() {
    for (int index = 0; index < pageCount(); ++index) {
        const RefPtr page = pages_[index];
        page->setPosition(Vec2(getWidth() * static_cast<float>(index), -scrollLayer_->getHeight()));
        scrollLayer_->addChild(page);
    }
}

void ZRCTutorialScrollLayer::scrollLayerDidScroll(QVScrollLayer* scroll) {
    if (!pageControl_) return;
    const int page = pageAt(scroll->getContainerOffset().x, scroll->getWidth(), pageCount());
    if (pageControl_->getCurrentPage() != page) pageControl_->setCurrentPage(page);

    // A tutorial without pages has to offer its way out too.
    const bool isLast = page >= pageCount() - 1;
    startButton_->setVisible(isLast);
    nextButton_->setVisible(!isLast);
    backButton_->setVisible(page != 0);
}

void ZRCTutorialScrollLayer::buttonTapped(Ref* sender) {
    switch (tagOf<Tag>(sender)) {
    case Tag::Back: return backPage();
    case Tag::Next: return nextPage();
    case Tag::Start: return onStart();
    }
}

void ZRCTutorialScrollLayer::turnPages(int count) {
    if (!scrollLayer_) return;
    const auto page = static_cast<float>(pageControl_->getCurrentPage() + count);
    scrollLayer_->setContainerOffset({-page * getWidth(), scrollLayer_->getContainerOffset().y}, true);
}

void ZRCTutorialScrollLayer::onStart() {
    QXUserDefaults::Instance()->setStringForKey(finishedKey, "loaded");
    QXUserDefaults::Instance()->synchronize();

    // The callback may remove the tutorial, or replace itself.
    const RefPtr self(this);
    if (const auto completion = completion_) completion();
    removeFromParent();
}

}  // namespace service
