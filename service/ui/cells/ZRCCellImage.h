#pragma once

#include <string>

#include "service/ui/cells/ZRCCell.h"

namespace qorvex {
class QVButton;
class QVImagePickerController;
class QXData;
class QXImage;
}  // namespace qorvex

namespace service {

class ZRCImageConnection;

/// A form row with a picture, which the user may be allowed to pick from the album. A pick is reported as a selection
/// of the row, and stays with the cell when the table reuses it.
class ZRCCellImage : public ZRCCell {
    QX_CLASS(ZRCCellImage, ZRCCell)

public:
    ZRCCellImage();

    using Super::init;
    ZRCCellImage* init(const std::string& identifier) override;

    /// Whether a tap on the picture opens the album; read at the first entry into the scene.
    virtual bool getImagePicker() const { return imagePicker_; }
    virtual void setImagePicker(bool picks) { imagePicker_ = picks; }

    /// These two change what is shown, and not what was picked.
    void setImage(const std::string& fileName);
    void setImage(QXImage* image);
    ZRCImageConnection* getImageConnection() const { return imageConnection_; }

    // The last pick: null or empty before the first.

    QXImage* getSelectImage() const { return selectImage_; }
    std::string getSelectImageCachePath() const { return selectImageCachePath_; }
    /// The bytes of a JPEG file, autoreleased.
    QXData* getSelectImageData() const;

    /// Opens the album. Does nothing for a parked row.
    void onImagePicker();

    void layerDidAdd() override;
    void layoutSublayers() override;

private:
    void buttonTapped(Ref*) { onImagePicker(); }
    void didPickImage(QXImage* image, const std::string& cachePath);

    RefPtr<QVButton> button_;
    RefPtr<ZRCImageConnection> imageConnection_;
    bool imagePicker_ = false;
    RefPtr<QVImagePickerController> picker_;
    RefPtr<QXImage> selectImage_;
    std::string selectImageCachePath_;
};

}  // namespace service
