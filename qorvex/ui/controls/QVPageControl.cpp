#include "qorvex/ui/controls/QVPageControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/graphics/DrawNode.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

constexpr Color grey{128, 130, 133, 150};
constexpr Color dark{50, 50, 50, 150};

constexpr float defaultStrokeWidth = 4;
constexpr float defaultDiameter = 12;
constexpr float defaultGapWidth = 12;

/// How far a crowded row shrinks its dots and its gaps, in points.
constexpr int smallestSpacing = 2;
constexpr float shrinkStep = 2;

struct Row {
    int count;
    float dotSize;
    int gap;

    float width() const {
        const auto dots = static_cast<float>(count);
        return std::trunc(dotSize * dots + (dots - 1) * static_cast<float>(gap));
    }

    /// The row may still be too wide afterwards.
    void shrinkToFit(float room) {
        while (width() > room && dotSize > smallestSpacing) {
            dotSize -= shrinkStep;
            gap = std::max(static_cast<int>(dotSize) + 1, smallestSpacing);
            while (width() > room && gap > smallestSpacing) --gap;
        }
    }
};

int scaled(float designSize) {
    return static_cast<int>(designSize * QXDevice::baseScale);
}

}  // namespace

QVPageControl::QVPageControl()
    : strokeWidth_(scaled(defaultStrokeWidth)), diameter_(scaled(defaultDiameter)), gapWidth_(scaled(defaultGapWidth)) {
    restoreMissingColors();
}

QVPageControl* QVPageControl::init(const Rect& frame) {
    return init(frame, QVPageControlStyle::Plain);
}

QVPageControl* QVPageControl::init(const Rect& frame, QVPageControlStyle style) {
    Super::init(frame);
    pageControlStyle_ = style;
    return this;
}

void QVPageControl::setCurrentPage(int page) {
    currentPage_ = page;
    setNeedsDisplay(true);
}

void QVPageControl::setNumberOfPages(int count) {
    numberOfPages_ = count;
    setNeedsDisplay(true);
}

void QVPageControl::setPageControlStyle(QVPageControlStyle style) {
    pageControlStyle_ = style;
    setNeedsDisplay(true);
}

void QVPageControl::setNormalColor(QXColor* color) {
    normalColor_ = color;
}

void QVPageControl::setSelectedColor(QXColor* color) {
    selectedColor_ = color;
}

void QVPageControl::setImage(QXImage* image) {
    image_ = image;
}

void QVPageControl::setSelectedImage(QXImage* image) {
    selectedImage_ = image;
}

void QVPageControl::layerDidAdd() {
    Super::layerDidAdd();
    restoreMissingColors();
    if (!hidesForSinglePage_ || numberOfPages_ != 1) placeDots();
}

void QVPageControl::restoreMissingColors() {
    using enum QVPageControlStyle;
    const bool isGrey =
        pageControlStyle_ == Grey || pageControlStyle_ == GreyNumbered || pageControlStyle_ == GreyAlternative;
    if (!normalColor_) normalColor_ = QXColor::Create()->init(grey);
    if (!selectedColor_) selectedColor_ = QXColor::Create()->init(isGrey ? grey : dark);
}

void QVPageControl::placeDots() {
    Row row{numberOfPages_, static_cast<float>(diameter_ - 2 * strokeWidth_), gapWidth_};
    if (pageControlStyle_ == QVPageControlStyle::Image && image_ && selectedImage_) {
        const Texture* texture = image_->getTexture();
        row.dotSize = texture ? texture->getContentSize().width : 0;
    }
    row.shrinkToFit(getWidth());

    const float pitch = row.dotSize + static_cast<float>(row.gap);
    const float left = (getWidth() - row.width()) / 2;
    dotPositions_.clear();
    for (int page = 0; page < row.count; ++page) {
        dotPositions_.emplace_back(std::trunc(left + pitch * static_cast<float>(page)),
                                   (getHeight() - row.dotSize) / 2);
    }
}

void QVPageControl::setNeedsDisplay(bool flag) {
    Super::setNeedsDisplay(flag);
    for (const auto& dot : std::exchange(dots_, {})) dot->removeFromParent();
    if (numberOfPages_ <= 0 || dotPositions_.empty()) return;

    restoreMissingColors();
    for (int page = 0; page < std::ssize(dotPositions_); ++page) {
        const QXColor* color = page == currentPage_ ? selectedColor_ : normalColor_;
        DrawNode* dot = DrawNode::create();
        dot->drawDot(dotPositions_[page], static_cast<float>(strokeWidth_), color->getColor4B());
        addChild(dot);
        dots_.emplace_back(dot);
    }
}

}  // namespace qorvex
