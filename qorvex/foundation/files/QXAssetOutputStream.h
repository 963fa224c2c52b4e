#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A sink for bytes. The base takes none; `create` gives one that writes to a file.
class QXAssetOutputStream : public QXObject {
    QX_CLASS(QXAssetOutputStream, QXObject)

public:
    QXAssetOutputStream() = default;
    QXAssetOutputStream(const char* path, bool append);

    static QXAssetOutputStream* create(const char* path, bool append = false);

    using Super::init;
    virtual QXAssetOutputStream* init(const char* path, bool append);

    virtual bool open() { return true; }
    virtual int close() { return 0; }
    virtual long write(const char* /*bytes*/, size_t /*length*/) { return 0; }
    virtual long write(const int32_t* /*integers*/, size_t /*count*/) { return 0; }
    virtual size_t getPosition() const { return 0; }
    /// `whence` is `SEEK_SET`, `SEEK_CUR` or `SEEK_END`.
    virtual long seek(int /*offset*/, int /*whence*/) { return 0; }

protected:
    bool append_ = false;
    std::optional<std::string> path_;
};

}  // namespace qorvex
