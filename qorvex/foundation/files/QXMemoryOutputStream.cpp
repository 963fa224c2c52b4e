/*
 * Collects bytes in one heap block, with `position_` as the place of the next write and `length_`
 * as the end of the content. Writes and `getBuffer` go through `ensureCapacity`, which may move
 * the block, so a pointer from `getBuffer` holds only until the next growth. Seeking never passes
 * `length_`, so the content has no gaps.
 */
#include "qorvex/foundation/files/QXMemoryOutputStream.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qorvex {

namespace {

constexpr size_t defaultCapacity = 65536;

// Twice this still fits a size, so growing cannot overflow.
constexpr size_t longestContent = SIZE_MAX / 4;

}  // namespace

QXMemoryOutputStream::~QXMemoryOutputStream() {
    if (ownsBuffer_) std::free(buffer_);
}

QXMemoryOutputStream* QXMemoryOutputStream::create() {
    return create(defaultCapacity, true);
}

QXMemoryOutputStream* QXMemoryOutputStream::create(size_t capacity, bool owns) {
    QXMemoryOutputStream* stream = Create();
    return stream ? stream->init(static_cast<char*>(std::malloc(capacity)), capacity, owns) : nullptr;
}

QXMemoryOutputStream* QXMemoryOutputStream::init(char* buffer, size_t capacity, bool owns) {
    if (ownsBuffer_ && buffer_ != buffer) std::free(buffer_);
    buffer_ = buffer;
    // A null buffer, as after a failed allocation, counts as capacity 0, so the next write
    // allocates one.
    capacity_ = buffer ? capacity : 0;
    ownsBuffer_ = owns;
    reset();
    return this;
}

long QXMemoryOutputStream::write(const char* bytes, size_t length) {
    if (!bytes || !ensureCapacity(length) || length == 0) return 0;
    std::memcpy(buffer_ + position_, bytes, length);
    position_ += length;
    length_ = std::max(length_, position_);
    return static_cast<long>(length);
}

long QXMemoryOutputStream::write(const int32_t* integers, size_t count) {
    return write(reinterpret_cast<const char*>(integers), count * sizeof *integers) / long{sizeof *integers};
}

long QXMemoryOutputStream::seek(int offset, int whence) {
    // The sums are unsigned, so one that reaches below the start comes out beyond the end.
    switch (whence) {
    case SEEK_SET: position_ = std::min<size_t>(std::max(offset, 0), length_); break;
    // From position 4 of 10, an offset of -1 gives 3, while -6 wraps round to a huge number and
    // gives 10.
    case SEEK_CUR: position_ = std::min(position_ + offset, length_); break;
    case SEEK_END: position_ = std::min(length_ + offset, length_); break;
    default: break;
    }
    return static_cast<long>(position_);
}

bool QXMemoryOutputStream::ensureCapacity(size_t count) {
    if (count > longestContent - position_) return false;
    // The strict comparison keeps the terminator's byte: position 10 plus 6 bytes does not fit a
    // capacity of 16, so it grows to 32.
    if (position_ + count < capacity_) return true;

    const size_t capacity = std::max<size_t>(2 * (position_ + count), 1);
    auto* grown = static_cast<char*>(std::realloc(buffer_, capacity));
    // A failed `realloc` leaves the old block valid, so the content survives.
    if (!grown) return false;
    buffer_ = grown;
    capacity_ = capacity;
    return true;
}

void QXMemoryOutputStream::reset() {
    position_ = 0;
    length_ = 0;
}

const char* QXMemoryOutputStream::getBuffer() {
    if (!ensureCapacity(0)) return "";
    // After a seek back to 3 in `abcdef`, this gives `abc` and overwrites the `d`.
    buffer_[position_] = '\0';
    return buffer_;
}

}  // namespace qorvex
