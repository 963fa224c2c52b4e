#include "game/results/ShareScreenShotLayer.h"

#include "game/shell/LayerParts.h"
#include "game/shell/Prompts.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXTimer.h"
#include "service/ui/ColorBlock.h"

namespace game {
namespace {

constexpr float headerHeight = 200;
constexpr float footerHeight = 80;
constexpr float rowHeight = 40;
constexpr Color captionColor{100, 100, 100};

/// A longer page is drawn smaller.
float shrinkForRows(size_t count) {
    constexpr struct {
        size_t mostRows;
        float shrink;
    } steps[] = {{10, 1}, {20, 0.8f}, {30, 0.7f}, {50, 0.6f}};
    for (const auto& [mostRows, shrink] : steps) {
        if (count <= mostRows) return shrink;
    }
    return 0.5f;
}

/// A row that is too long for one line is set smaller: the outcome at its end is what the picture is for.
void addRow(QVLayer* page, const Rect& frame, const std::string& text, float fontSize) {
    QVText* row = addText(page, frame, text, {.size = fontSize, .align = QXAlign::Center});
    const float margin = 0.04f * frame.size.width;
    row->setTextEdgeInsets({.left = margin, .right = margin});
    shrinkToFit(row, frame.size.width - 2 * margin);
}

}  // namespace

/// The picture is shared once it has been written and the delay is over, whichever comes last.
struct ShareScreenShotLayer::Sharing {
    void shareIfReady() const {
        if (isDue && !savedPath.empty()) QVApplication::Instance()->shareImageFile(savedPath);
    }

    std::string savedPath;
    bool isDue = false;
};

ShareScreenShotLayer::ShareScreenShotLayer() : sharing_(std::make_shared<Sharing>()) {}

ShareScreenShotLayer* ShareScreenShotLayer::init(ShareScreenShotLayerType type, std::vector<std::string> rows) {
    type_ = type;
    rows_ = std::move(rows);
    return this;
}

void ShareScreenShotLayer::layerDidAdd() {
    Super::layerDidAdd();
    contentLayer_ = addPanel(this, Rect::ZERO);
    if (type_ == ShareScreenShotLayerType::Result || type_ == ShareScreenShotLayerType::SavedList) addPage();
    addCloseButton();
}

void ShareScreenShotLayer::addPage() {
    const float shrink = shrinkForRows(rows_.size());
    const float scale = QXDevice::baseScale * shrink;
    const float width = QXDevice::winWidth * shrink;
    const auto rowY = [&](size_t index) { return (footerHeight + rowHeight * static_cast<float>(index)) * scale; };
    const Rect header(0, rowY(rows_.size()), width, headerHeight * scale);

    setContentSize({width, header.maxY()});
    contentLayer_->setContentSize(getContentSize());
    if (type_ == ShareScreenShotLayerType::Result) {
        addPicture(contentLayer_, "res/share_result_background.jpg", getBounds(), backmostZOrder);
    } else {
        addBackdrop(contentLayer_, Color::WHITE);
    }

    addHeader(header, shrink);
    for (size_t index = 0; index < rows_.size(); ++index) {
        addRow(this, {0, rowY(index), width, rowHeight * scale}, rows_[index], 20 * shrink);
    }
    addText(contentLayer_, {0, 0, width, rowY(0)}, footerText,
            {.color = captionColor, .size = 12 * shrink, .align = QXAlign::Center});
}

void ShareScreenShotLayer::addHeader(const Rect& frame, float shrink) {
    QVLayer* header = addPanel(contentLayer_, frame);
    const auto [width, height] = frame.size;
    const float iconSide = shrink * 0.35f * height;
    addPicture(header, "res/app_Icon_256.png", {width / 2, 0.7f * height, iconSide, iconSide})
        ->setAnchorPoint({0.5f, 0.5f});
    const std::string heading =
        type_ == ShareScreenShotLayerType::SavedList ? listHeadline : dateHeadline(getResultDate());
    addText(header, {0, 0, width, height / 4}, heading,
            {.color = captionColor, .size = 18 * shrink, .align = QXAlign::Top});
    addText(header, {0, height / 4, width, height / 4}, localized("APP_TITLE"),
            {.size = 26 * shrink, .align = QXAlign::Center});
}

void ShareScreenShotLayer::saveScreenShotJpg() {
    renderToFile([this](bool saved) {
        if (!saved) {
            // With no picture to show or to share, the page would only hide the screen underneath.
            removeFromParent();
            return showUnsavedNotice();
        }
        showScreenShot();
        sharing_->savedPath = saveFilePath();
        sharing_->shareIfReady();
    });
}

void ShareScreenShotLayer::showScreenShot() {
    if (contentLayer_) contentLayer_->setHidden(true);
    const Size window(QXDevice::winWidth, QXDevice::winHeight);
    addColorBlock(*this, makeColor(Color::WHITE), {Vec2::ZERO, window}, frontmostZOrder - 1);
    const Size size = getContentSize() * (getHeight() > window.height ? window.height / getHeight() : 1);
    addSavedPicture({{(window.width - size.width) / 2, 0}, size});
}

void ShareScreenShotLayer::shareScreenShot() {
    // Closing the page would cancel a timer of its own. All pages share this target as they share the file, so a share
    // that is still waiting gives way to the picture that has replaced its own.
    void* target = QVApplication::Instance();
    QXTimer::unschedule(shareTimerKey, target);
    const auto becomeDue = [sharing = sharing_](float) {
        sharing->isDue = true;
        sharing->shareIfReady();
    };
    QXTimer::scheduleOnce(becomeDue, target, shareDelay, shareTimerKey);
}

}  // namespace game
