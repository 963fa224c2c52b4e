/*
 * Date pickers, progress bars, page dots, picture loaders and drawn gestures each get a place on
 * the pages here. Frames are written for a 320 by 480 window and multiplied by the device's scale.
 * The picture page runs its own loopback server, so its remote loaders need no outside network,
 * and its page function registers a wait for both pictures. The gesture page passes touches to
 * Gestures and shows the name of the figure that is reported back.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/ui/Skin.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/controls/QVPageControl.h"
#include "qorvex/ui/controls/QVProgressBar.h"
#include "qorvex/ui/gestures/Gestures.h"
#include "qorvex/ui/gestures/QXGestureRecognizer.h"
#include "qorvex/ui/images/QVImageConnection.h"
#include "qorvex/ui/images/QVVideoPlayer.h"
#include "qorvex/ui/pickers/QVDatePicker.h"
#include "qorvex/ui/pickers/QVImagePickerController.h"
#include "qorvex/ui/text/QVText.h"
#include "tools/drive/LoopbackServer.h"
#include "tools/drive/Page.h"

namespace {

using namespace qorvex;

constexpr Rect designWindow{0, 0, 320, 480};

Rect scaled(const Rect& frame) {
    return frame * QXDevice::baseScale;
}

void showDates() {
    constexpr long threeDays = 3L * 24 * 3600;
    auto* page = QVLayer::Create();
    for (const QVDatePickerMode mode : {QVDatePickerModeDateAndTime, QVDatePickerModeDate}) {
        // At y 20 and 250 with a height of 200, the two pickers cover 20 to 220 and 250 to 450 and
        // do not overlap.
        auto* picker =
            QVDatePicker::Create()->init(scaled({0, mode == QVDatePickerModeDate ? 250.f : 20, 320, 200}), mode);
        picker->setMinimumDate(QXDate::Create());
        // Only this picker has an upper limit, so it offers the 259200 seconds from now on; the
        // plain date picker is open towards the future.
        if (mode == QVDatePickerModeDateAndTime) {
            picker->setTextFont(QXFont::Create()->init(11));
            picker->setMaximumDate(QXDate::Create()->dateByAddingTimeInterval(threeDays));
        }
        page->addChild(picker);
    }
    drive::showNode(page);
}
DRIVE_PAGE("dates", showDates);

void showProgress() {
    auto* page = QVLayer::Create();
    // y is carried through both loops: the bars stand at 420, 380, 340 and 300, and the dots go on
    // at 260, 220 and 180.
    float y = 420;
    for (const float value : {0.0f, 3.0f, 25.0f, 100.0f}) {
        auto* bar = QVProgressBar::Create()->init(scaled({60, y, 200, 20}));
        bar->setValue(value);
        page->addChild(bar);
        auto* caption = QVText::Create()->init(scaled({0, y, 52, 20}));
        // %g drops trailing zeros, so 25.0 reads "25%".
        caption->setText(QXStringUtils::format("%g%%", value));
        caption->setTextColor(QXColor::Create()->init(Color{90, 90, 90}));
        caption->setTextAlign(QXAlign::Right);
        page->addChild(caption);
        y -= 40;
    }
    for (const int pages : {2, 5, 18}) {
        auto* dots = QVPageControl::Create()->init(scaled({0, y, 320, 20}));
        dots->setNumberOfPages(pages);
        // Page 1 exists even with the smallest count, 2.
        dots->setCurrentPage(1);
        page->addChild(dots);
        y -= 40;
    }
    drive::showNode(page);
}
DRIVE_PAGE("progress", showProgress);

/// One picture through each loader, a place for one from the album, and the place of a video.
class PicturePage : public QVLayer {
    QX_CLASS(PicturePage, QVLayer)

public:
    void layerDidAdd() override {
        // The answer is registered before the loaders below ask for it. If the file can't be read,
        // the server replies with an empty body.
        server_.reply("/icon", {.body = FileUtils::getInstance()->readFile("res/app_Icon_256.png").value_or("")});
        for (const QVImageConnectionType type : {QVImageConnectionTypeJava, QVImageConnectionTypeHTTP}) {
            const float x = type == QVImageConnectionTypeJava ? 20 : 170;
            auto* remote = QVImageConnection::Create()->init(scaled({x, 330, 130, 130}), type);
            remote->syncWithContentsURLString(server_.url("/icon"));
            addChild(remote);
            // Kept so that hasRemotePictures can look at the loaders later.
            remotes_.emplace_back(remote);
        }

        auto* button = QVButton::Create()->init(scaled({20, 270, 280, 40}));
        button->setText("Choose a picture");
        button->setTextColor(QXColor::Create()->init(Color::WHITE));
        button->setTextColor(QXColor::Create()->init(Color{180, 180, 180}), QVControlStateHighlighted);
        button->setBackgroundImage(skinImage("QVToast", "background.png"));
        button->addTarget(this, &PicturePage::choose);
        addChild(button);

        picked_->setRatioFixed(QVImageLayerRatioFixed::Height);
        addChild(picked_);
        addChild(QVVideoPlayer::Create()->init(scaled({20, 10, 280, 60})));
    }

    /// The HTTP loader answers in a later frame.
    bool hasRemotePictures() const {
        // all_of is true for an empty list, so without the first test the page would count as
        // ready before layerDidAdd has made the loaders.
        return !remotes_.empty() &&
               std::ranges::all_of(remotes_, [](const auto& remote) { return remote->getImage(); });
    }

private:
    void choose(Ref*) {
        // The picker is a member and outlives this call, and each tap sets it up anew. Its
        // callback writes to picked_ through this, so the page must still exist when a picture is
        // chosen.
        album_
            ->init(
                {640, 640}, true, [this](auto*, QXImage* image) { picked_->setImage(image); }, nullptr)
            ->show();
    }

    // Members are destroyed in reverse order, so the server, declared first, goes after the page
    // has let go of its loaders.
    drive::LoopbackServer server_;
    std::vector<RefPtr<QVImageConnection>> remotes_;
    RefPtr<QVImagePickerController> album_ = adopt(QVImagePickerController::New());
    RefPtr<QVImageLayer> picked_ = QVImageLayer::Create()->init(scaled({20, 80, 280, 170}));
};

void showPictures() {
    auto* page = PicturePage::Create();
    drive::showNode(page);
    // The condition holds a reference to the page, which keeps it valid for as long as the check
    // may run.
    drive::Page::awaitCondition([page = RefPtr(page)] { return page->hasRemotePictures(); });
}
DRIVE_PAGE("pictures", showPictures);

/// Names what was drawn on it.
class GesturePage : public QXGestureRecognizer, public GestureComplete {
    QX_CLASS(GesturePage, QXGestureRecognizer)

public:
    void layerDidAdd() override {
        gestures_.setDelegate(this);
        name_->setText("Swipe, or draw an X, a square or a circle");
        name_->setTextAlign(QXAlign::Center);
        addChild(name_);
        listenForTouches();
    }

    bool onTouchBegan(Touch*) override {
        // Recognition starts before the touch is accepted or refused. Off screen the touch is
        // refused, and no moves or end follow for it.
        gestures_.touchBegan();
        return isOnScreen();
    }
    void onTouchMoved(Touch* touch) override { gestures_.touchMoved(touch); }
    void onTouchEnded(Touch*) override { gestures_.touchEnded(); }

    void gestureCompleteCircle(CircleGesture::Circle) override { name_->setText("Circle"); }
    void gestureCompleteX(XGesture::X) override { name_->setText("X"); }
    void gestureCompleteSquare(SquareGesture::Square) override { name_->setText("Square"); }
    void gestureCompleteSwipe(SwipeDirection direction) override {
        // The direction is used directly as an index, so the names must match the order of
        // SwipeDirection and cover all its values.
        constexpr const char* names[] = {"Left", "Right", "Up", "Down"};
        name_->setText(names[static_cast<int>(direction)]);
    }

private:
    Gestures gestures_;
    RefPtr<QVText> name_ = QVText::Create()->init(scaled(designWindow));
};

void showGestures() {
    drive::showNode(GesturePage::Create());
}
DRIVE_PAGE("gestures", showGestures);

}  // namespace
