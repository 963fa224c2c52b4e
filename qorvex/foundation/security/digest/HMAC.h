#pragma once

#include <string>
#include <utility>

#include "qorvex/foundation/security/digest/base.h"

namespace qorvex::digest {

/// The keyed hash of RFC 2104. One object can sign any number of messages, one after another.
template <class Hash>
class HMAC : public base {
public:
    explicit HMAC(std::string key) : key_(std::move(key)) {}

    void reset() override {
        if (key_.size() > blocksize()) {
            Hash shortener;
            shortener.add(key_);
            key_ = shortener.digest();
        }
        key_.resize(blocksize());
        startWithKey(inner_, innerMask);
        state_ = State::Accepting;
    }

    void add(std::string_view bytes) override {
        if (state_ != State::Accepting) reset();
        inner_.add(bytes);
    }

    void finish() override {
        if (state_ == State::Fresh) reset();
        if (state_ == State::Finished) return;
        state_ = State::Finished;
        startWithKey(outer_, outerMask);
        outer_.add(inner_.digest());
    }

    std::string digest() override {
        finish();
        return outer_.digest();
    }

protected:
    // The two hashes do all the summing.
    void init_sum() override {}
    void update_sum(const char* /*block*/) override {}
    void last_sum() override {}

private:
    static constexpr char innerMask = 0x36;
    static constexpr char outerMask = 0x5C;

    void startWithKey(Hash& hash, char mask) const {
        std::string masked = key_;
        for (char& byte : masked) byte ^= mask;
        hash.reset();
        hash.add(masked);
    }

    Hash inner_;
    Hash outer_;
    std::string key_;
};

}  // namespace qorvex::digest
