#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qorvex::digest {

/// Accumulates a message and gives its hash. Adding after the hash was finished starts a new message.
class base {
public:
    virtual ~base() = default;

    virtual void reset();
    virtual void add(std::string_view bytes);
    /// Finishing twice changes nothing.
    virtual void finish();
    /// Finishes, and gives the raw bytes.
    virtual std::string digest() = 0;
    /// The same in lower-case hexadecimal.
    virtual std::string hexdigest();
    virtual size_t blocksize() const { return 64; }

protected:
    enum class State { Fresh = 0, Accepting = 1, Finished = 2 };

    virtual void init_sum() = 0;
    /// Consumes one whole block.
    virtual void update_sum(const char* block) = 0;
    /// Pads the message and consumes its last blocks.
    virtual void last_sum() = 0;

    /// The `last_sum` of the usual hashes: a 1 bit, zeros, and the message's length in bits.
    void padMessage(std::endian order);
    static uint32_t readWord(const char* bytes, std::endian order);
    static std::string bytesOf(std::span<const uint32_t> words, std::endian order);

    State state_ = State::Fresh;

private:
    void consume(std::string_view bytes);

    std::string buffer_;
    uint64_t total_ = 0;
};

}  // namespace qorvex::digest
