#pragma once

#include <cstddef>
#include <string>

#include "platform/engine/base/Geometry.h"
#include "platform/engine/graphics/Image.h"
#include "platform/engine/graphics/Texture.h"
#include "qorvex/foundation/ClassKind.h"

namespace qorvex {

class QXData;

/// The picture that widgets pass around: a texture, or decoded pixels from which one is made when first asked for.
class QXImage : public Image, public Clonable {
    QX_CLASS(QXImage, Image)

public:
    virtual QXImage* init() { return this; }
    /// Through the texture cache, so images of one file share a texture. Null when the file cannot be loaded.
    virtual QXImage* init(const std::string& fileName);
    /// Null for a null texture.
    virtual QXImage* init(Texture* texture);

    /// Null when the image has neither a texture nor pixels.
    virtual Texture* getTexture();
    const std::string& getFileName() const { return fileName_; }

    virtual Ref* getUserObject() const { return userObject_; }
    virtual void setUserObject(Ref* object) { userObject_ = object; }

    /// A note for callers; the image does not act on it.
    virtual bool isCached() const { return cached_; }
    virtual void setCached(bool cached) { cached_ = cached; }

    /// For nine-slice drawing.
    const Rect& getCapInsets() const { return capInsets_; }
    void setCapInsets(const Rect& insets) { capInsets_ = insets; }

    /// Shares the texture, or else copies the pixels. Nothing else is copied.
    QXImage* clone() const override;

private:
    std::string fileName_;
    RefPtr<Ref> userObject_;
    RefPtr<Texture> texture_;
    bool cached_ = false;
    Rect capInsets_;
};

/// The pixels of a JPEG file, rows from the top, with one byte to a grey pixel and three to a coloured one. The caller
/// frees them with `delete[]`. Null for a file that cannot be decoded, has four components or is too large.
unsigned char* decompressImage(const unsigned char* bytes, size_t length);

/// The framework has no encoders: both always give null.
QXData* QXImagePNGRepresentation(QXImage* image);
QXData* QXImageJPEGRepresentation(QXImage* image, float quality);

}  // namespace qorvex
