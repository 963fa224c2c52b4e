#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/base/LiveHandles.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

class QXError;
class QXImage;

/// Who hears how a pick ended. Java carries the record's address, so a record has static lifetime. The entries run on
/// a Java thread, and either may be null. `user` comes back as it went, and may have outlived what it stood for.
struct QVImagePickerCallback {
    /// `pixels` is exactly `width` x `height` times red, green, blue and alpha, from the top row down.
    void (*picked)(std::string pixels, int width, int height, int64_t user) = nullptr;
    void (*cancelled)(int64_t user) = nullptr;
};

/// Lets the user choose a picture from the album. `Create()` does not pool it, so it lives on while the user chooses,
/// and afterwards until its maker releases it. Both callbacks run on the rendering thread, in a later frame.
class QVImagePickerController : public QXObject {
    QX_CLASS(QVImagePickerController, QXObject)

public:
    using PickedCallback = std::function<void(QVImagePickerController*, QXImage*)>;
    /// Also for a cancelled pick. The error is always null.
    using FailedCallback = std::function<void(QXError*)>;

    using Super::init;
    /// The picture is scaled down to fit `size`; without `keepsAspect` each side is limited on its own.
    virtual QVImagePickerController* init(Size size, bool keepsAspect, PickedCallback onPicked,
                                          FailedCallback onFailed);

    Ref* autorelease() override { return this; }

    /// Editing crops the picture to the proportions of the size.
    virtual bool getAllowsEditing() const { return allowsEditing_; }
    virtual void setAllowsEditing(bool allows) { allowsEditing_ = allows; }

    /// Where the picked picture is also written, as a JPEG file; nowhere when empty.
    virtual std::string getCachePath() const { return cachePath_; }
    virtual void setCachePath(std::string path) { cachePath_ = std::move(path); }

    virtual void show();
    virtual void finishPickingImage(QXImage* image);
    /// Reports a cancelled pick.
    virtual void dismiss();

    /// Does nothing, and never calls `completion`.
    static void saveImage(const std::string& /*path*/, const std::function<void(QXError*)>& /*completion*/) {}

    // The pickers themselves, for use without a controller.

    static void pickFromAlbum(const QVImagePickerCallback* callback, int64_t user, const std::string& path, int width,
                              int height, bool keepsAspect);
    static void pickFromEditAlbum(const QVImagePickerCallback* callback, int64_t user, const std::string& path,
                                  int width, int height, bool keepsAspect);

    static bool hasCamera();
    static bool hasFrontCamera();
    /// Without that camera these two do nothing, and tell nobody.
    static void pickFromCamera(const QVImagePickerCallback* callback, int64_t user, int width, int height,
                               bool keepsAspect, bool front = false);
    static void pickFromFrontCamera(const QVImagePickerCallback* callback, int64_t user, int width, int height,
                                    bool keepsAspect);

private:
    static void picked(std::string pixels, int width, int height, int64_t user);
    static void cancelled(int64_t user);
    void callMainThread(const std::string& pixels, int width, int height);

    bool allowsEditing_ = false;
    std::string cachePath_;
    PickedCallback onPicked_;
    FailedCallback onFailed_;
    Size pickSize_;
    bool pickFlag_ = true;
    LiveHandles<QVImagePickerController>::Entry liveEntry_{this};
};

}  // namespace qorvex
