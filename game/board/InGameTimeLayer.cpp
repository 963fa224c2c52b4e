/*
 * Shows the time of day on a dark plate, with a repeating timer that calls tick() to rewrite the
 * text.
 */
#include "game/board/InGameTimeLayer.h"

#include "game/shell/LayerParts.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/runtime/QXDevice.h"

namespace game {

InGameTimeLayer* InGameTimeLayer::init(const Rect& frame) {
    Super::init(frame);
    addPlate(this, getBounds(), Color::BLACK.withAlpha(77), 4 * QXDevice::baseScale);
    text_ = addText(this, getBounds(), {}, {.color = {220, 220, 220}, .size = 9, .align = QXAlign::Center});
    schedule(
        "tick", [this](float elapsed) { tick(elapsed); }, 1);
    // The label starts empty and the timer first fires after an interval, so this call fills it at
    // once.
    tick(0);
    return this;
}

void InGameTimeLayer::tick(float) {
    const QXDate* now = QXDate::Create();
    text_->setText(QXStringUtils::format("%02d:%02d:%02d", now->getHour(), now->getMinute(), now->getSecond()));
}

}  // namespace game
