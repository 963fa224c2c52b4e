/*
 * Puts a camera's frames on screen: the layer makes the camera, registers as its delegate, and
 * swaps each texture it receives into a preview image below an overlay.
 */
#include "qorvex/runtime/camera/QVCameraLayer.h"

#include "platform/engine/graphics/Sprite.h"
#include "platform/engine/graphics/TextureCache.h"
#include "qorvex/foundation/text/StringSwitch.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/ui/images/QVImageLayer.h"

namespace qorvex {
namespace {

constexpr float quarterTurn = 90;

bool framesComeSideways() {
    return switchStringHash(QVApplication::Instance()->getPlatform().c_str()) == switchStringHash("android");
}

}  // namespace

// The camera holds a plain pointer to this layer and may outlive it if others retain it. It is
// null when `init` never ran.
QVCameraLayer::~QVCameraLayer() {
    if (camera_) camera_->setDelegate(nullptr);
}

QVCameraLayer* QVCameraLayer::init(const Rect& frame) {
    return init(frame, QXCameraCapturePreset::Medium);
}

// The base class comes first, because the preview and the overlay take their sizes from the frame
// it sets.
QVCameraLayer* QVCameraLayer::init(const Rect& frame, QXCameraCapturePreset preset) {
    Super::init(frame);
    camera_ = adopt(QXCamera::New()->init(preset));
    camera_->setDelegate(this);
    addPreview();
    overlayLayer_ = QVImageLayer::Create()->init(getBounds());
    addChild(overlayLayer_, frontmostZOrder);
    return this;
}

// Sideways frames get a preview with width and height swapped, turned about its centre. In a 480
// by 800 layer the image is 800 by 480, and the quarter turn makes it cover 480 by 800 again.
void QVCameraLayer::addPreview() {
    const bool turns = framesComeSideways();
    const Size size = turns ? Size(getHeight(), getWidth()) : getContentSize();
    previewLayer_ = QVImageLayer::Create()->init(Rect(getContentSize().center(), size));
    previewLayer_->setAnchorPoint({0.5f, 0.5f});
    previewLayer_->setRotation(turns ? quarterTurn : 0);
    addChild(previewLayer_);
}

void QVCameraLayer::layerDidAdd() {
    Super::layerDidAdd();
    if (camera_) camera_->setPreviewSize(getContentSize());
}

void QVCameraLayer::startRunning() {
    if (camera_) camera_->startRunning();
}

void QVCameraLayer::stopRunning() {
    if (camera_) camera_->stopRunning();
}

void QVCameraLayer::cameraDidOutputTexture(QXCamera*, Texture* texture) {
    if (!previewLayer_) return;
    // Must come before `setTexture`, after which the old frame's texture could no longer be
    // reached through the sprite.
    TextureCache::getInstance()->removeTexture(previewLayer_->getSprite()->getTexture());
    previewLayer_->setTexture(texture);
}

void QVCameraLayer::cameraDidCapture(QXCamera*, QXImage* image) {
    if (image) image->saveToFile(captureFileName_, Image::Channels::Rgb);
}

}  // namespace qorvex
