/*
 * Supplies what a share page needs: a close button, a headline from a date, and a picture of the
 * page itself. renderToFile draws the page into a file, and addSavedPicture shows that file on a
 * page. The picture should therefore be added only after the completion has reported true. All
 * pages use the same path, so each save replaces the one before.
 */
#include "community/data/share/SharePage.h"

#include "platform/engine/app/Director.h"
#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/graphics/RenderTarget.h"
#include "platform/engine/graphics/TextureCache.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/images/QVImageLayer.h"

namespace community {
namespace {

enum class Tag { Close = 0 };

constexpr char fileName[] = "result_screenshot.jpg";

}  // namespace

std::string SharePage::saveFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + fileName;
}

std::string SharePage::dateHeadline(const QXDate* date) {
    if (!date) return {};
    // Only the time is padded to two digits: 9:05:07 reads "09:05:07", while the month 3 stays
    // "3".
    return QXStringUtils::format("(%d/%d/%d %02d:%02d:%02d)", date->getYear(), date->getMonth(), date->getDay(),
                                 date->getHour(), date->getMinute(), date->getSecond());
}

void SharePage::addCloseButton() {
    // Covers the whole window, so a tap anywhere that reaches it closes the page.
    auto* button = QVButton::Create()->init(Rect{Vec2::ZERO, Director::getInstance()->getWinSize()});
    button->addTarget(this, &SharePage::buttonTapped);
    button->setTag(Tag::Close);
    button->setTouchDepth(getTouchDepth());
    // The screen underneath may have a button of the same depth, which was there first and would win a tie.
    button->setTouchPriority(button->getTouchPriority() - 1);
    addChild(button);
}

void SharePage::buttonTapped(Ref* sender) {
    if (tagOf<Tag>(sender) == Tag::Close) removeFromParent();
}

void SharePage::renderToFile(std::function<void(bool)> completion) {
    auto* target = RenderTarget::create(saturatingCast<int>(getWidth()), saturatingCast<int>(getHeight()));
    target->render(*this);
    // The held reference keeps the page alive until the save has reported back, even if it is
    // closed meanwhile.
    target->saveToFile(fileName, [held = RefPtr(this), completion = std::move(completion)](
                                     bool saved, const std::string&) { completion(saved); });
}

QVLayer* SharePage::addSavedPicture(const Rect& frame) {
    // The last page's picture had the same path.
    TextureCache::getInstance()->removeTextureForPath(saveFilePath());
    auto* picture = QVImageLayer::Create()->init(frame);
    picture->setImage(QXImage::Create()->init(saveFilePath()));
    // Keeps this picture out of the cache, since the next save puts other content under the same
    // path.
    if (QXImage* image = picture->getImage()) image->setCached(false);
    addChild(picture, frontmostZOrder);
    return picture;
}

}  // namespace community
