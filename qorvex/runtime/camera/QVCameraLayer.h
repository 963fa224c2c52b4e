#pragma once

#include <string>

#include "qorvex/runtime/camera/QXCamera.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVImageLayer;

/// Shows the camera's preview, turned upright and stretched over the frame that the layer was initialised with.
class QVCameraLayer : public QVLayer, public QXCameraDelegate {
    QX_CLASS(QVCameraLayer, QVLayer)

public:
    ~QVCameraLayer() override;

    using Super::init;
    QVCameraLayer* init(const Rect& frame) override;
    virtual QVCameraLayer* init(const Rect& frame, QXCameraCapturePreset preset);

    void startRunning();
    void stopRunning();

    /// Where a captured image is saved.
    virtual std::string getCaptureFileName() const { return captureFileName_; }
    virtual void setCaptureFileName(const std::string& fileName) { captureFileName_ = fileName; }

    void layerDidAdd() override;

    void cameraDidOutputTexture(QXCamera* camera, Texture* texture) override;
    void cameraDidCapture(QXCamera* camera, QXImage* image) override;

private:
    void addPreview();

    RefPtr<QXCamera> camera_;
    RefPtr<QVImageLayer> previewLayer_;
    RefPtr<QVImageLayer> overlayLayer_;
    std::string captureFileName_;
};

}  // namespace qorvex
