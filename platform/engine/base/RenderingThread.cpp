/*
 * Compares the thread id with the process id, which on Linux match only on the main thread.
 */
#include "platform/engine/base/RenderingThread.h"

#include <unistd.h>

namespace engine {

bool isRenderingThread() {
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

}  // namespace engine
