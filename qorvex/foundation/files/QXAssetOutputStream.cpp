/*
 * Stores the path and append mode that a stream is made with, and has `create` pick the Android
 * file stream.
 */
#include "qorvex/foundation/files/QXAssetOutputStream.h"

#include "qorvex/foundation/files/QXAssetOutputStream_android.h"

namespace qorvex {

QXAssetOutputStream::QXAssetOutputStream(const char* path, bool append) {
    QXAssetOutputStream::init(path, append);
}

QXAssetOutputStream* QXAssetOutputStream::create(const char* path, bool append) {
    return autoreleased(new (std::nothrow) QXAssetOutputStream_android(path, append));
}

QXAssetOutputStream* QXAssetOutputStream::init(const char* path, bool append) {
    // A null path stays distinct from an empty one.
    path_ = path ? std::optional<std::string>(path) : std::nullopt;
    append_ = append;
    return this;
}

}  // namespace qorvex
