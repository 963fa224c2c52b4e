#pragma once

#include <any>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <utility>

namespace firebase {

enum class FutureStatus { Complete = 0, Pending = 1, Invalid = 2 };

/// The outcome of an operation that may still be running. Copies share it, and the last one releases it.
class FutureBase {
public:
    FutureStatus status() const;
    /// 0 for success, and -1 until the future is complete.
    int error() const;
    std::string error_message() const;

    /// Blocks while the future is pending, for at most `limit`.
    void Wait(std::chrono::milliseconds limit) const;

protected:
    template <class T>
    friend class Promise;

    struct Outcome {
        int error = 0;
        std::string message;
        std::any result;
    };

    /// Null until the future is complete.
    const Outcome* outcome() const;

private:
    std::shared_future<Outcome> outcome_;
};

/// One made by default has no operation behind it, and is invalid.
template <class T>
class Future : public FutureBase {
public:
    /// Null unless the operation has succeeded. It lives as long as the future.
    const T* result() const { return outcome() ? std::any_cast<T>(&outcome()->result) : nullptr; }
};

/// The operation's end of a future. Copies share it, and between them they settle it exactly once, on any thread.
template <class T>
class Promise {
public:
    Promise() { future_.outcome_ = promise_->get_future(); }

    Future<T> future() const { return future_; }

    void succeed(std::any result = {}) const { promise_->set_value({0, "", std::move(result)}); }
    void fail(int error, std::string message) const { promise_->set_value({error, std::move(message), {}}); }

private:
    std::shared_ptr<std::promise<FutureBase::Outcome>> promise_ = std::make_shared<std::promise<FutureBase::Outcome>>();
    Future<T> future_;
};

}  // namespace firebase
