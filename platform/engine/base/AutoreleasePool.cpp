/*
 * Queues owed releases in one list shared by the process and pays them in drain; the list itself
 * is never destroyed.
 */
#include "platform/engine/base/AutoreleasePool.h"

#include <cassert>
#include <utility>
#include <vector>

#include "platform/engine/base/Ref.h"
#include "platform/engine/base/RenderingThread.h"

namespace engine {
namespace {

std::vector<Ref*>& pending() {
    static auto* const objects = new std::vector<Ref*>;
    return *objects;
}

}  // namespace

void AutoreleasePool::add(Ref* object) {
    assert(isRenderingThread());
    pending().push_back(object);
}

void AutoreleasePool::drain() {
    assert(isRenderingThread());
    while (!pending().empty()) {
        // The whole list is taken out first, because a destructor may call add during the loop and
        // grow it.
        for (Ref* object : std::exchange(pending(), {})) object->release();
    }
}

}  // namespace engine
