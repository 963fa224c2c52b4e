#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A growable buffer of bytes. Null counts as no bytes, and a buffer may be given its own bytes.
class QXData : public QXObject {
    QX_CLASS(QXData, QXObject)

public:
    using Super::init;
    virtual QXData* init(const QXData* other);
    virtual QXData* init(const void* bytes, size_t length);

    void appendBytes(const void* bytes, size_t length);
    void appendData(const QXData* other);

    /// Never null; valid until the next change.
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
    size_t length() const { return bytes_.size(); }
    std::string_view view() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace qorvex
