/*
 * One page lines up the service's themed buttons in their styles, and another shows its app list.
 * addSample places a button beside its caption and sends its taps to the sheet's controller, which
 * shows their number in the title.
 */
#include "qorvex/runtime/QXDevice.h"
#include "service/core/text/ZRCLocalString.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "service/ui/screens/ZRCAppDownloadLayerController.h"
#include "service/ui/widgets/ZRCNetworkButton.h"
#include "service/ui/widgets/ZRCText.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace service;

/// Counts the taps, since a themed button looks the same while it is pressed.
class ButtonSheet : public QVLayerController {
    QX_CLASS(ButtonSheet, QVLayerController)

public:
    // All buttons on the sheet share this count, and the first tap shows 1.
    void buttonTapped(Ref*) override { setNavigationBarTitle(std::to_string(++taps_)); }

private:
    int taps_ = 0;
};

/// Adds the button in a row of its own, beside a caption.
void addSample(QVLayer& sheet, int row, const char* caption, ZRCButton* button) {
    const float scale = QXDevice::baseScale;
    // y grows upwards: at scale 1 row 0 lies 100 below the top and each further row 50 lower, so
    // buttons 36 high have gaps of 14.
    const float y = sheet.getHeight() - static_cast<float>(row + 2) * 50 * scale;
    ZRCText* label = ZRCText::Create()->init({15 * scale, y, 150 * scale, 36 * scale});
    label->setText(caption);
    sheet.addChild(label);
    button->setFrame({180 * scale, y, 125 * scale, 36 * scale});
    button->setText(ZRCLocalString::BUTTON_upload());
    // The sheet must already belong to a controller. The method is virtual, so the pointer to the
    // base method reaches ButtonSheet's override.
    button->addTarget(sheet.getLayerController(), &QVLayerController::buttonTapped);
    sheet.addChild(button);
}

void showThemedButtons() {
    QVLayerController* screen = ButtonSheet::Create();
    QVLayer& sheet = *screen->getLayer();
    const auto styled = [](ZRCButtonStyle style) { return ZRCButton::Create()->init(ZRCButtonType::Normal, style); };

    addSample(sheet, 0, "Plain", styled(ZRCButtonStyle::Plain));
    addSample(sheet, 1, "Filled", styled(ZRCButtonStyle::Filled));
    addSample(sheet, 2, "Navigation", ZRCButton::Create()->init(ZRCButtonType::Navigation));

    ZRCButton* outlined = styled(ZRCButtonStyle::Outlined);
    // This style and the custom one below get a theme colour of their own, each through a
    // different setter.
    outlined->setBackgroundColor(ZRCThemeManager::getColor("section"));
    addSample(sheet, 3, "Outlined", outlined);

    ZRCButton* custom = styled(ZRCButtonStyle::CustomOutlined);
    custom->setBackgroundRoundColor(ZRCThemeManager::getColor("navigation"));
    addSample(sheet, 4, "Custom outline", custom);

    ZRCButton* busy = ZRCNetworkButton::Create()->init(ZRCButtonType::Normal);
    addSample(sheet, 5, "Busy", busy);
    // Disabled last, when addSample has set its frame, text and target; this is the state that the
    // caption calls "Busy".
    busy->setEnabled(false);

    showServiceScreen(screen);
}
DRIVE_PAGE("themed-buttons", showThemedButtons);

void showAppList() {
    auto* screen = ZRCAppDownloadLayerController::Create()->init(ZRCAppDownloadType::Family);
    screen->setTitle(ZRCLocalString::zentribApp());
    showServiceScreen(screen);
}
DRIVE_PAGE("app-list", showAppList);

}  // namespace
}  // namespace drive
