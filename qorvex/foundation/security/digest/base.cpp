#include "qorvex/foundation/security/digest/base.h"

namespace qorvex::digest {

namespace {

void appendNumber(std::string& bytes, uint64_t number, size_t size, std::endian order) {
    for (size_t index = 0; index < size; ++index) {
        bytes += static_cast<char>(number >> 8 * (order == std::endian::big ? size - 1 - index : index));
    }
}

}  // namespace

void base::reset() {
    state_ = State::Accepting;
    buffer_.clear();
    total_ = 0;
    init_sum();
}

void base::add(std::string_view bytes) {
    if (state_ != State::Accepting) reset();
    total_ += bytes.size();
    consume(bytes);
}

void base::finish() {
    if (state_ == State::Fresh) reset();
    if (state_ == State::Finished) return;
    state_ = State::Finished;
    last_sum();
}

std::string base::hexdigest() {
    constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest()) text += {digits[byte >> 4], digits[byte & 0xF]};
    return text;
}

void base::padMessage(std::endian order) {
    std::string padding = "\x80";
    while ((buffer_.size() + padding.size() + sizeof total_) % blocksize() != 0) padding += '\0';
    appendNumber(padding, total_ * 8, sizeof total_, order);
    consume(padding);
}

uint32_t base::readWord(const char* bytes, std::endian order) {
    uint32_t word = 0;
    for (int index = 0; index < 4; ++index) {
        word = word << 8 | static_cast<unsigned char>(bytes[order == std::endian::big ? index : 3 - index]);
    }
    return word;
}

std::string base::bytesOf(std::span<const uint32_t> words, std::endian order) {
    std::string bytes;
    for (const uint32_t word : words) appendNumber(bytes, word, sizeof word, order);
    return bytes;
}

void base::consume(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, blocksize() - buffer_.size());
        buffer_ += piece;
        bytes.remove_prefix(piece.size());
        if (buffer_.size() == blocksize()) {
            update_sum(buffer_.data());
            buffer_.clear();
        }
    }
}

}  // namespace qorvex::digest
