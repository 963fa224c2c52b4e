/*
 * Flushes the stdio streams by hand, because _exit skips that along with static destructors and
 * atexit handlers.
 */
#include "platform/engine/base/ProcessEnd.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#ifdef LADDER_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

void endProcess(int status) {
    std::fflush(nullptr);
#ifdef LADDER_SANITIZE
    if (status != EXIT_FAILURE) __lsan_do_leak_check();
#endif
    _exit(status);
}

}  // namespace engine
