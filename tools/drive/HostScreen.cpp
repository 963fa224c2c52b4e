/*
 * Puts up a plain screen that calls the given opener, first by itself and then on each tap of its
 * button. Both ways go through `openApp`, which keeps a failed opening from taking this screen
 * down.
 */
#include "tools/drive/HostScreen.h"

#include "platform/engine/base/Log.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/controls/QVButton.h"
#include "tools/drive/Page.h"

namespace drive {

using namespace qorvex;

namespace {

constexpr float buttonHeight = 44;
const Color pressedTextColor{128, 128, 128, 255};

}  // namespace

void HostScreen::show(Opener open) {
    auto* host = autoreleased(new HostScreen(std::move(open)));
    // Scheduled and not called directly, so that the screen is shown before the opener presents
    // something over it.
    host->getLayer()->performAfter(0, [host] { host->openApp(); });
    showServiceScreen(host);
}

void HostScreen::layerDidLoad() {
    const Size size = getLayerSize();
    auto* button = QVButton::Create()->init(Rect(0, size.height / 2, size.width, buttonHeight * QXDevice::baseScale));
    button->setText("Open again");
    button->setTextColor(QXColor::Create()->init(Color::BLACK));
    // A press shows, also where the opening fails and nothing else changes.
    button->setTextColor(QXColor::Create()->init(pressedTextColor), QVControlStateHighlighted);
    button->addTarget(this, &HostScreen::buttonTapped);
    getLayer()->addChild(button);
}

void HostScreen::buttonTapped(Ref*) {
    // Opens nothing more while a modal screen is still up over this one.
    if (!getModalLayerController()) openApp();
}

void HostScreen::openApp() {
    try {
        // The opener's exceptions end here and don't pass into the scheduler or the button that
        // made the call.
        open_(this);
    } catch (const std::exception& error) {
        engine::writeLog(engine::LogLevel::Warning, "drive",
                         std::string("cannot open the app's screen: ") + error.what());
        Page::fail(error.what());
    }
}

}  // namespace drive
