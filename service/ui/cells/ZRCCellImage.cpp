#include "service/ui/cells/ZRCCellImage.h"

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/files/QXFileManager.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXImage.h"
#include "qorvex/foundation/values/QXIndexPath.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/pickers/QVImagePickerController.h"
#include "service/ui/widgets/ZRCImageConnection.h"

namespace service {

namespace {

/// Of the row's height.
constexpr float pictureSide = 0.7f;
constexpr Size largestPick{1280, 1280};
constexpr float jpegQuality = 0.8f;

std::string cachePathFor(const QXIndexPath& path) {
    const std::string folder = QXFileManager::Instance()->pathForDirectory(QXFileManager::Directory::ExternalStorage);
    return QXStringUtils::format("%s/tmp_cell_%lu_%lu.jpg", folder.c_str(), path.section, path.row);
}

}  // namespace

ZRCCellImage::ZRCCellImage() : button_(QVButton::Create()), imageConnection_(ZRCImageConnection::Create()) {
    button_->addChild(imageConnection_);
    addChild(button_);
}

ZRCCellImage* ZRCCellImage::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void ZRCCellImage::setImage(const std::string& fileName) {
    setImage(QXImage::Create()->init(fileName));
}

void ZRCCellImage::setImage(QXImage* image) {
    imageConnection_->setImage(image);
}

QXData* ZRCCellImage::getSelectImageData() const {
    if (!selectImageCachePath_.empty()) {
        const auto bytes = FileUtils::getInstance()->readFile(selectImageCachePath_);
        if (bytes && !bytes->empty()) return QXData::Create()->init(bytes->data(), bytes->size());
    }
    return selectImage_ ? QXImageJPEGRepresentation(selectImage_, jpegQuality) : nullptr;
}

void ZRCCellImage::onImagePicker() {
    const QXIndexPath* path = getIndexPath();
    if (!path) return;

    const auto onPicked = [self = WeakRef(this)](QVImagePickerController* picker, QXImage* image) {
        if (const auto cell = self.lock()) cell->didPickImage(image, picker->getCachePath());
    };
    picker_ = adopt(QVImagePickerController::New());
    picker_->init(largestPick, true, onPicked, [](QXError*) {});
    picker_->setAllowsEditing(false);
    picker_->setCachePath(cachePathFor(*path));
    picker_->show();
}

void ZRCCellImage::didPickImage(QXImage* image, const std::string& cachePath) {
    selectImage_ = image;
    selectImageCachePath_ = cachePath;
    setImage(image);
    reportSelection();
}

void ZRCCellImage::layerDidAdd() {
    Super::layerDidAdd();
    if (imagePicker_) button_->addTarget(this, &ZRCCellImage::buttonTapped);
}

void ZRCCellImage::layoutSublayers() {
    Super::layoutSublayers();
    const float side = pictureSide * getHeight();
    button_->setFrame({controlStart(), (getHeight() - side) / 2, side, side});
    imageConnection_->setFrame(button_->getBounds());
}

}  // namespace service
