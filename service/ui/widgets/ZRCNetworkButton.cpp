/*
 * Swaps a button's title for a spinner while the button is disabled. setEnabled starts or stops
 * the spinner, and setNeedsDisplay derives the title's visibility from the enabled state on each
 * redraw, so the title stays hidden when something else causes one.
 */
#include "service/ui/widgets/ZRCNetworkButton.h"

#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"
#include "qorvex/ui/text/QVText.h"

namespace service {
namespace {

enum class Tag { Spinner = 28834 };

constexpr float spinnerSide = 25;

QVActivityIndicator* addSpinner(QVLayer& button) {
    const float side = spinnerSide * QXDevice::baseScale;
    auto* spinner = QVActivityIndicator::Create()->init(QVActivityIndicatorStyle::Gray);
    // The place is worked out once, from the button's size at the first disabling.
    spinner->setFrame({button.getWidth() / 2, button.getHeight() / 2, side, side});
    // The tag is how setEnabled finds this spinner again, so that later calls reuse it instead of
    // adding another.
    spinner->setTag(Tag::Spinner);
    button.addChild(spinner, frontmostZOrder);
    return spinner;
}

}  // namespace

ZRCNetworkButton* ZRCNetworkButton::init(const Rect& frame, ZRCButtonType type, ZRCButtonStyle style) {
    Super::init(frame, type, style);
    return this;
}

ZRCNetworkButton* ZRCNetworkButton::init(std::string_view title) {
    Super::init(title);
    return this;
}

void ZRCNetworkButton::setEnabled(bool enabled) {
    // This redraws, which shows or hides the title.
    Super::setEnabled(enabled);

    auto* spinner = getChildByTag<QVActivityIndicator>(Tag::Spinner);
    if (!enabled) {
        (spinner ? spinner : addSpinner(*this))->startAnimating();
    } else if (spinner) {
        spinner->stopAnimating();
    }
}

void ZRCNetworkButton::setNeedsDisplay(bool flag) {
    Super::setNeedsDisplay(flag);
    // The text layer may be null, and then there is nothing to hide.
    if (QVText* title = getTextLayer()) title->setVisible(isEnabled());
}

}  // namespace service
