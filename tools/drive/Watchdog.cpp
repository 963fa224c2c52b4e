/*
 * Runs a thread that wakes once per period and aborts the watched thread if no `feed` came in
 * between.
 */
#include "tools/drive/Watchdog.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <utility>

namespace drive {

Watchdog::Watchdog(std::chrono::milliseconds patience)
    : thread_([this, patience, watched = pthread_self()](const std::stop_token& stop) {
          std::unique_lock lock(mutex_);
          do {
              // True means a stop was asked for, false that the period ran out. With a patience of
              // 10 s, a last feed at 1 s passes the check at 10 s and aborts at 20 s.
              if (stopped_.wait_for(lock, stop, patience, [&] { return stop.stop_requested(); })) return;
          } while (std::exchange(wasFed_, false));
          std::fputs("the system hangs\n", stderr);
          // Sent to the watched thread, so the signal is handled on the stack that hangs.
          pthread_kill(watched, SIGABRT);
      }) {}

void Watchdog::feed() {
    const std::lock_guard lock(mutex_);
    wasFed_ = true;
}

}  // namespace drive
