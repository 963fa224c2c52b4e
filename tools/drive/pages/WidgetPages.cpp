/*
 * Builds a single page that shows the toolkit's widgets side by side in fixed states, with four
 * buttons that open overlays. When the page is added, layerDidAdd calls the add methods, which
 * place their widgets from the top of the window downwards. Frames on the page itself come from
 * at(), in design units; sizes set outside it are multiplied by the base scale by hand. The
 * overlay buttons carry a tag that buttonTapped reads to choose between a toast, an alert and a
 * sheet.
 */
#include <initializer_list>
#include <string>

#include "platform/engine/scene/ColorLayer.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/controls/QVSegmentedControl.h"
#include "qorvex/ui/controls/QVSlider.h"
#include "qorvex/ui/controls/QVStepperField.h"
#include "qorvex/ui/controls/QVSwitch.h"
#include "qorvex/ui/images/QVIcon.h"
#include "qorvex/ui/images/QVImageLayer.h"
#include "qorvex/ui/images/QVRoundedLayer.h"
#include "qorvex/ui/overlays/QVActivityAction.h"
#include "qorvex/ui/overlays/QVActivityIndicator.h"
#include "qorvex/ui/overlays/QVAlert.h"
#include "qorvex/ui/overlays/QVToast.h"
#include "qorvex/ui/text/QVText.h"
#include "qorvex/ui/text/QVTextField.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace qorvex;

constexpr Color red{248, 74, 72};
constexpr Color green{65, 188, 95};

QXColor* color(Color value) {
    return QXColor::Create()->init(value);
}

/// A frame in design units, with y counted down from the window's top.
Rect at(float x, float y, float width, float height) {
    // The result's origin is the lower edge of the frame, measured up from the window's bottom.
    // With a base scale of 2 and a window 1000 high, at(0, 44, 320, 32) gives y = (-44 - 32) * 2 +
    // 1000 = 848 and a size of 640 by 64. The window height is added after the scaling because it
    // must not be scaled again.
    const Rect frame = Rect(x, -y - height, width, height) * QXDevice::baseScale;
    return {frame.origin + Vec2(0, QXDevice::winHeight), frame.size};
}

QVButton* makeButton(const Rect& frame, const std::string& title) {
    QVButton* button = QVButton::Create()->init(frame);
    button->setText(title);
    button->setTextColor(color(Color::WHITE));
    button->setBackgroundImage(skinImage("QVSegmentedThumb", "thumb.png"));
    // Highlighted and selected share one picture, so the "Held" and "Selected" buttons differ from
    // a resting one by their background but not from each other.
    button->setBackgroundImage(skinImage("QVToast", "background.png"), QVControlStateHighlighted);
    button->setBackgroundImage(skinImage("QVToast", "background.png"), QVControlStateSelected);
    return button;
}

/// Every widget in its states, and buttons that call up the overlays.
class WidgetPage : public QVLayer {
    QX_CLASS(WidgetPage, QVLayer)

public:
    // The methods don't read each other's widgets, but their rows are fixed numbers that have to
    // fit together. The narrow stepper, for instance, starts at x 230 in the row of the text
    // fields, which end at x 220. Moving one widget means checking its neighbours in the other
    // methods.
    void layerDidAdd() override {
        addSegments();
        addSliders();
        addSwitchesAndSteppers();
        addTexts();
        addPictures();
        addButtons();
        addHeldStates();
    }

private:
    // Links a button made in addButtons to its case in buttonTapped. A new value needs an entry in
    // the first and a case in the second.
    enum class Tag { Toast, ErrorToast, Alert, Sheet };

    void addSegments() {
        // The control takes its titles as objects, so each C string is boxed in a value of its
        // own.
        const auto titles = [](std::initializer_list<const char*> texts) {
            QVSegmentedControl::Titles boxed;
            for (const char* text : texts) boxed.emplace_back(QXValue::Create()->init(text));
            return boxed;
        };
        addChild(QVSegmentedControl::Create()->init(at(0, 0, 320, 40), titles({"Quick", "벌칙 모드", "Input"}),
                                                    QVSegmentedControlTypeSkinned));

        auto* underlined = QVSegmentedControl::Create()->init(at(0, 44, 320, 32), titles({"Newest", "Popular"}));
        underlined->setSelectTextColor(color(red));
        // Indices start at 0, so this picks "Popular" and shows the selected colour away from the
        // first segment.
        underlined->setSelectedIndex(1);
        addChild(underlined);
    }

    void addSliders() {
        QVSlider* single = QVSlider::Create()->init(at(20, 90, 280, 25));
        single->setMaxValue(100);
        single->setValue(50);
        addChild(single);

        QVSlider* range = QVSlider::Create()->init(at(20, 122, 280, 25));
        range->setRangeSlider(true);
        range->setMaxValue(100);
        // Both ends lie inside the track, 20 and 80 out of 100, so that the two handles stand
        // apart.
        range->setSelectedMinValue(20);
        range->setSelectedMaxValue(80);
        addChild(range);
    }

    void addSwitchesAndSteppers() {
        addChild(QVSwitch::Create()->init(at(10, 160, 80, 30)));
        QVSwitch* on = QVSwitch::Create()->init(at(100, 160, 80, 30));
        on->setOn(true);
        addChild(on);

        addChild(QVStepperField::Create()->init(at(190, 160, 120, 30)));
        QVStepperField* narrow = QVStepperField::Create()->init(at(230, 202, 80, 26));
        // A bare width does not pass through at(), so it is scaled here.
        narrow->setButtonWidth(24 * QXDevice::baseScale);
        narrow->setValue(100);
        addChild(narrow);
    }

    void addTexts() {
        QVTextField* empty = QVTextField::Create()->init(at(10, 200, 100, 30));
        empty->setPlaceholder("Name");
        addChild(empty);

        QVTextField* secure = QVTextField::Create()->init(at(120, 200, 100, 30), QVTextFieldType::BlinkingBorder);
        secure->setSecureTextEntry(true);
        secure->setText("secret");
        addChild(secure);

        const std::pair<QXAlign, const char*> samples[] = {
            {QXAlign::TopLeft, "Top left"}, {QXAlign::Center, "가운데"}, {QXAlign::BottomRight, "Bottom right"}};
        QVRoundedLayer* box = QVRoundedLayer::Create()->init(at(10, 242, 300, 60));
        box->setFillColor(Color::WHITE);
        box->setBorderColor(green);
        box->setBorderWidth(QXDevice::baseScale);
        addChild(box);
        for (const auto& [align, text] : samples) {
            // The labels are children of the box and take its bounds, not a frame from at(), which
            // counts from the window. All three fill the same area and stay apart only by their
            // alignment.
            QVText* label = QVText::Create()->init(box->getBounds());
            label->setText(text);
            label->setTextAlign(align);
            label->setTextEdgeInsets(QVEdgeInsets{6, 10, 6, 10} * QXDevice::baseScale);
            box->addChild(label);
        }
    }

    void addPictures() {
        float x = 10;
        for (const auto mode :
             {QVImageLayerRatioFixed::None, QVImageLayerRatioFixed::Height, QVImageLayerRatioFixed::Width}) {
            // The same picture goes into a frame of the same size each time, so only the ratio
            // mode differs. The frames start at x 10, 70 and 130, which leaves 10 units between
            // them.
            QVImageLayer* picture = QVImageLayer::Create()->init(at(x, 316, 50, 30));
            picture->setRatioFixed(mode);
            picture->setClipsToBounds(true);
            picture->setImage(skinImage("QVToast", "icon_success.png"));
            addChild(picture);
            x += 60;
        }

        QVIcon* icon = QVIcon::Create()->init(QVIconType::Image, at(195, 316, 60, 30));
        icon->getImageLayer()->setImage(skinImage("QVToast", "icon_error.png"));
        addChild(icon);

        QVActivityIndicator* spinner = QVActivityIndicator::Create()->init(QVActivityIndicatorStyle::Gray);
        // This initializer takes a style and no frame, so the frame is set afterwards.
        spinner->setFrame(at(280, 306, 25, 25));
        spinner->startAnimating();
        addChild(spinner);
    }

    void addButtons() {
        const std::pair<Tag, const char*> buttons[] = {
            {Tag::Toast, "Toast"}, {Tag::ErrorToast, "Error"}, {Tag::Alert, "Alert"}, {Tag::Sheet, "Sheet"}};
        float x = 10;
        for (const auto& [tag, title] : buttons) {
            QVButton* button = makeButton(at(x, 360, 54, 34), title);
            button->setTag(tag);
            button->addTarget(this, &WidgetPage::buttonTapped);
            addChild(button);
            x += 60;
        }
        // The loop leaves x at 250 after four steps of 60, so this button ends at 310. It has no
        // target, and tapping it never reaches buttonTapped.
        QVButton* selected = makeButton(at(x, 360, 60, 34), "Selected");
        selected->setSelected(true);
        addChild(selected);
    }

    /// What a finger shows while it is down: a held button, a held stepper button and a switch in mid-drag.
    void addHeldStates() {
        QVButton* held = makeButton(at(10, 404, 80, 34), "Held");
        // No finger is down, so the state is set directly.
        held->setState(QVControlStateHighlighted);
        held->setNeedsDisplay(true);
        addChild(held);

        QVStepperField* stepper = QVStepperField::Create()->init(at(100, 404, 120, 30));
        stepper->setValue(7);
        addChild(stepper);
        for (QVButton* button : {stepper->getMinusButton(), stepper->getPlusButton()}) {
            button->setState(QVControlStateHighlighted);
            button->setNeedsDisplay(true);
        }

        QVSwitch* dragged = QVSwitch::Create()->init(at(230, 404, 80, 30));
        addChild(dragged);
        // Puts the handle's left edge where its centre meets the switch's centre: a width of 160
        // and a handle of 60 give 80 - 30 = 50, halfway between off and on.
        dragged->_layoutSubviewsWithHandlePosition(dragged->getWidth() / 2 - dragged->getHandleWidth() / 2);
    }

    void buttonTapped(Ref* sender) {
        QVToast* toast = QVApplication::Instance()->getToast();
        // Only buttons from the loop in addButtons have this method as their target, so the sender
        // carries a Tag.
        switch (tagOf<Tag>(sender)) {
        case Tag::Toast: return toast->showWithText("민수 - Coffee", 1, QVToastIconStyle::Success);
        case Tag::ErrorToast: return toast->showWithText("Nothing was saved", 1, QVToastIconStyle::Error);
        case Tag::Alert:
            return QVAlert::Create()
                ->init(QVAlertType::Native, "Reset", "Start this game again?", "취소", "OK")
                ->show();
        case Tag::Sheet: return showSheet();
        }
    }

    void showSheet() {
        // The window's width is already in screen units, while the height of 140 is in design
        // units and needs the scale. The hint, the white background and the sheet share this
        // rectangle, so they stay the same size.
        const Rect panel(0, 0, QXDevice::winWidth, 140 * QXDevice::baseScale);
        QVText* hint = QVText::Create()->init(panel);
        hint->setText("Tap outside to close");
        hint->setFont(QXFont::Create()->initWithBold(16));
        hint->setTextAlign(QXAlign::Center);

        QVActivityAction* sheet = QVActivityAction::Create();
        // The background goes in before the hint, so that it lies behind the text.
        sheet->getContainerLayer()->addChild(ColorLayer::create(Color::WHITE, panel.size));
        sheet->getContainerLayer()->addChild(hint);
        sheet->showInLayer(this, panel);
    }
};

void showWidgets() {
    showNode(WidgetPage::Create()->init({0, 0, QXDevice::winWidth, QXDevice::winHeight}));
}
DRIVE_PAGE("widgets", showWidgets);

}  // namespace
}  // namespace drive
