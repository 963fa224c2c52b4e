#pragma once

#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/LiveHandles.h"
#include "platform/engine/jni/JavaRef.h"
#include "qorvex/foundation/QXObject.h"

namespace engine {
class Texture;
}

namespace qorvex {

class QXCamera;
class QXImage;

/// Only stored: frames come at the size that their source gives them.
enum class QXCameraCapturePreset { Low = 0, Medium = 1, High = 2 };

class QXCameraDelegate {
public:
    virtual ~QXCameraDelegate() = default;

    /// Each preview frame, in order, on the rendering thread. Retain the texture to keep it.
    virtual void cameraDidOutputTexture(QXCamera*, Texture*) {}

    /// The camera calls neither of these two on this platform.
    virtual void cameraDidOutputRowData(QXCamera*, unsigned char* /*data*/) {}
    virtual void cameraDidCapture(QXCamera*, QXImage*) {}
};

/// The live preview of the device's camera. There is one preview, and it goes to the camera that was initialised last.
class QXCamera : public QXObject {
    QX_CLASS(QXCamera, QXObject)

public:
    using Super::init;
    virtual QXCamera* init(QXCameraCapturePreset preset);

    void startRunning();
    void stopRunning();
    /// Does nothing on this platform.
    void capture() {}

    /// Not retained; the owner clears it before it goes away.
    virtual QXCameraDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QXCameraDelegate* delegate) { delegate_ = delegate; }

    // These three are only stored.
    virtual Size getPreviewSize() const { return previewSize_; }
    virtual void setPreviewSize(Size size) { previewSize_ = size; }
    virtual std::string getShutterSound() const { return shutterSound_; }
    virtual void setShutterSound(const std::string& sound) { shutterSound_ = sound; }
    virtual QXCameraCapturePreset getCameraCapturePreset() const { return preset_; }
    virtual void setCameraCapturePreset(QXCameraCapturePreset preset) { preset_ = preset; }

    /// Has Java make its camera. If that fails, the earlier one stays.
    jobject _createInternal();

private:
    QXCameraDelegate* delegate_ = nullptr;
    Size previewSize_{800, 442};
    std::string shutterSound_;
    QXCameraCapturePreset preset_ = QXCameraCapturePreset::Medium;
    LiveHandles<QXCamera>::Entry handle_{this};
    jni::GlobalRef javaCamera_;
};

}  // namespace qorvex
