#pragma once

#include "qorvex/foundation/files/QXAssetOutputStream.h"

namespace qorvex {

/// A stream into a buffer that grows as needed, and always keeps one byte free for a terminator.
class QXMemoryOutputStream : public QXAssetOutputStream {
    QX_CLASS(QXMemoryOutputStream, QXAssetOutputStream)

public:
    QXMemoryOutputStream() = default;
    QXMemoryOutputStream(const QXMemoryOutputStream&) = delete;
    QXMemoryOutputStream& operator=(const QXMemoryOutputStream&) = delete;
    ~QXMemoryOutputStream() override;

    static QXMemoryOutputStream* create();
    /// Without `owns` the caller frees the final `getBuffer()`.
    static QXMemoryOutputStream* create(size_t capacity, bool owns);

    using Super::init;
    /// `buffer` comes from `malloc`, because growing reallocates it.
    virtual QXMemoryOutputStream* init(char* buffer, size_t capacity, bool owns);

    /// The two give the count that they were passed, or 0 when there is no memory for it.
    long write(const char* bytes, size_t length) override;
    long write(const int32_t* integers, size_t count) override;
    size_t getPosition() const override { return position_; }
    /// Gives the new position. A move out of the written bytes lands at their end, except that a negative offset from
    /// the start lands at 0.
    long seek(int offset, int whence) override;

    /// Makes room for `count` more bytes; false when there is no memory.
    bool ensureCapacity(size_t count);
    void reset();

    /// Stores a terminator at the position, over whatever was there.
    const char* getBuffer();
    /// The furthest position reached since the last reset.
    size_t getLength() const { return length_; }
    size_t getCapacity() const { return capacity_; }

private:
    char* buffer_ = nullptr;
    size_t length_ = 0;
    size_t capacity_ = 0;
    size_t position_ = 0;
    bool ownsBuffer_ = true;
};

}  // namespace qorvex
