#include "game/storage/ArrayFile.h"

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/files/QXFileManager.h"
#include "qorvex/foundation/text/QXString.h"

namespace game {

QXArray* ArrayFile::read() const {
    if (QXArray* array = QXArray::createWithContentsOfWritableFileName(QXString::create(name_))) return array;
    if (!name_.empty() && QXFileManager::Instance()->fileExistsAtWritablePath(name_)) {
        FileUtils::setAside(FileUtils::getInstance()->getWritablePath() + name_);
    }
    return QXArray::create();
}

bool ArrayFile::write(QXArray* array) const {
    return !name_.empty() && array->writeToWritableFileName(QXString::create(name_), true);
}

void ArrayFile::remove() const {
    if (!name_.empty()) QXFileManager::Instance()->removeItemAtWritablePath(name_);
}

}  // namespace game
