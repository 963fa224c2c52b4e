#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/firebase/backend/LocalBackend.h"

namespace support {

/// While one lives, a connection of its own keeps a write transaction open on the local backend, as another process of
/// the app would while it writes, so that every other writer waits for it. It lets go after `limit` at the latest: a
/// writer that waits that long then gets through, which a test can tell from one that gave up.
class BusyStore {
public:
    explicit BusyStore(std::chrono::seconds limit = std::chrono::seconds(10)) {
        std::promise<void> isHeld;
        const std::future<void> held = isHeld.get_future();
        holder_ = std::thread([&isHeld, limit, mayLetGo = mayLetGo_.get_future()] {
            using firebase::LocalBackend;
            const auto expect = [](const char* sql) {
                try {
                    LocalBackend::run(sql);
                    return true;
                } catch (const LocalBackend::Failure& failure) {
                    ADD_FAILURE() << sql << ": " << failure.what();
                    return false;
                }
            };
            const bool isHolding = expect("BEGIN IMMEDIATE");
            // The constructor returns at this.
            isHeld.set_value();
            if (!isHolding) return;
            mayLetGo.wait_for(limit);
            expect("ROLLBACK");
        });
        held.wait();
    }

    ~BusyStore() {
        mayLetGo_.set_value();
        holder_.join();
    }

    BusyStore(const BusyStore&) = delete;
    BusyStore& operator=(const BusyStore&) = delete;

private:
    std::promise<void> mayLetGo_;
    std::thread holder_;
};

}  // namespace support
