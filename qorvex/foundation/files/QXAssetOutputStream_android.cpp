/*
 * Wraps a C file handle that the constructor opens; the other methods test it first, because it is
 * null after a failed opening or a `close`.
 */
#include "qorvex/foundation/files/QXAssetOutputStream_android.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "qorvex/runtime/QXDebug.h"

namespace qorvex {

QXAssetOutputStream_android::QXAssetOutputStream_android(const char* path, bool append)
    : QXAssetOutputStream(path, append) {
    const std::string name = path_.value_or("");
    file_.reset(std::fopen(name.c_str(), append_ ? "ab" : "wb"));
    if (const int failure = errno; !file_)
        QX_DEBUG_LOG("open file %s failed: %s", name.c_str(), std::strerror(failure));
}

int QXAssetOutputStream_android::close() {
    // Giving up the handle first keeps the destructor from closing it twice.
    return file_ ? std::fclose(file_.release()) : 0;
}

long QXAssetOutputStream_android::write(const char* bytes, size_t length) {
    // The block counts as one item, so the result is not a byte count; a length of 0 also gives 0.
    return bytes && file_ ? static_cast<long>(std::fwrite(bytes, length, 1, file_.get())) : -1;
}

long QXAssetOutputStream_android::write(const int32_t* integers, size_t count) {
    return write(reinterpret_cast<const char*>(integers), count * sizeof *integers);
}

size_t QXAssetOutputStream_android::getPosition() const {
    // `ftell` gives -1 on failure, which would become huge as an unsigned size.
    return file_ ? std::max(std::ftell(file_.get()), 0L) : 0;
}

long QXAssetOutputStream_android::seek(int offset, int whence) {
    return file_ ? std::fseek(file_.get(), offset, whence) : 0;
}

}  // namespace qorvex
