/*
 * Logs a miss, then records it in the calling thread's innermost ExpectedMisses or, if there is
 * none, aborts in the sanitize build.
 */
#include "platform/engine/base/MissingName.h"

#include <cstdlib>
#include <utility>

#include "platform/engine/base/Log.h"

namespace engine {
namespace {

thread_local ExpectedMisses* expected = nullptr;

}  // namespace

void reportMissing(std::string_view kind, std::string_view name) {
    writeLog(LogLevel::Error, "missing", std::string(kind).append(" ").append(name));
    if (expected) {
        expected->names_.emplace_back(name);
        return;
    }
#ifdef LADDER_SANITIZE
    std::abort();
#endif
}

// Nested objects form a stack through outer_, so they must go in reverse order, on the thread that
// made them.
ExpectedMisses::ExpectedMisses() : outer_(std::exchange(expected, this)) {}

ExpectedMisses::~ExpectedMisses() {
    expected = outer_;
}

}  // namespace engine
