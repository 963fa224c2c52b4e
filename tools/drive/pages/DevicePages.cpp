/*
 * Registers pages for the debug console, the camera preview, the place picker and the map, with
 * made-up content in place of device data. The camera page feeds a drawn frame through the Java
 * camera class, so the preview gets its picture by way of JNI.
 */
#include <string>

#include "platform/engine/app/Director.h"
#include "platform/engine/jni/JavaMethod.h"
#include "qorvex/foundation/records/QXMapData.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/camera/QVCameraLayer.h"
#include "qorvex/runtime/location/QVLocationSelectLayerController.h"
#include "qorvex/runtime/location/QVMapLayerController.h"
#include "qorvex/ui/text/QVText.h"
#include "tools/drive/Page.h"

namespace {

using namespace qorvex;

constexpr char cameraClass[] = "com/qorvex/camera/QXCamera";
// The frame is wider than high because it lies on its side; the preview swaps the two.
constexpr int frameWidth = 160;
constexpr int frameHeight = 120;

void showDebugConsole() {
    auto* debug = QXDebug::Instance();
    // Turns the debug state on before any action, value or log entry is added.
    debug->prepareDebugState(QXDebugState::On);
    debug->enableAction("Clear the history", [] {});
    debug->enableUserDebugValue("server_host", "api.example.com");
    debug->enableUserDebugValue("page_size", "20");
    debug->pushDebugLog(QXDebugTag::information, "A game began with 4 players\n");
    debug->pushDebugLog(QXDebugTag::error, "결과를 저장하지 못했습니다\n");
    std::string longLine;
    // Gives one entry of 561 characters with no line break.
    for (int bridge = 1; bridge <= 30; ++bridge) longLine += "crossed bridge " + std::to_string(bridge) + "; ";
    debug->pushDebugLog(QXDebugTag::trace, longLine.c_str());
    debug->onDebugController();
}
DRIVE_PAGE("debug-console", showDebugConsole);

/// A sun over a lawn, lying on its side as a phone's camera delivers it.
std::string sampleFrame() {
    // Filled row by row with four bytes a pixel: 160 x 120 x 4 = 76,800 bytes.
    std::string rgba;
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            // 160 * 2 / 3 is 106, so columns 0 to 105 are sky and the rest lawn.
            Color color = x < frameWidth * 2 / 3 ? Color{135, 200, 250} : Color{90, 175, 90};
            // Compares squares, which needs no root. The centre is (40, 35): x = 57 on that row
            // gives 289 < 324 and is sun, x = 58 gives 324 and is sky.
            if ((x - 40) * (x - 40) + (y - 35) * (y - 35) < 18 * 18) color = {255, 215, 70};
            // Spelling out the channels fixes the byte order as red, green, blue, alpha, however
            // `Color` lays them out.
            for (const uint8_t channel : {color.r, color.g, color.b, color.a}) rgba += static_cast<char>(channel);
        }
    }
    return rgba;
}

void showCamera() {
    const Size window = Director::getInstance()->getWinSize();
    // The upright size, scaled to nine tenths of the window's width: a window 400 wide gives a
    // factor of 3 and a preview of 360 x 480.
    const Size size = Size(frameHeight, frameWidth) * (window.width * 0.9f / frameHeight);
    auto* layer = QVCameraLayer::Create()->init(Rect(window.center() - size.center(), size));
    // Starts at the layer's full height, so it lies just outside the picture and does not cover
    // it.
    auto* caption = QVText::Create()->init(Rect(0, size.height, size.width, size.height / 10));
    caption->setText("Camera preview");
    layer->addChild(caption);
    drive::showNode(layer);

    // The source is connected and the layer running before the frame is fed, so that there is a
    // preview to receive it.
    jni::Method::findStatic(cameraClass, "connectSource", "()V").call();
    layer->startRunning();
    jni::Method::findStatic(cameraClass, "feedFrame", "(II[B)V")
        .call(frameWidth, frameHeight, jni::toJavaBytes(sampleFrame()));
}
DRIVE_PAGE("camera", showCamera);

void showPlacePicker() {
    QVLocationSelectLayerController::Create()->show();
}
DRIVE_PAGE("place-picker", showPlacePicker);

// Takes latitude before longitude, the order used for the samples' coordinates too.
QXMapData* makePlace(const char* title, const char* subtitle, double latitude, double longitude) {
    auto* place = QXMapData::Create();
    place->setTitle(Value(title));
    place->setSubtitle(Value(subtitle));
    place->setLatitude(Value(latitude));
    place->setLongitude(Value(longitude));
    return place;
}

void showMap() {
    // The second place has an empty subtitle and a Korean title, so the map gets both kinds of
    // label.
    const RefVector<QXMapData> places{makePlace("Lunch", "Who pays?", 37.57, 126.98),
                                      makePlace("바닷가", "", 35.16, 129.16)};
    QVMapLayerController::Create()->init(places, nullptr, nullptr)->show();
}
DRIVE_PAGE("map", showMap);

}  // namespace
