#include "platform/engine/jni/JavaRef.h"

namespace engine::jni {

GlobalRef::GlobalRef(jobject object) {
    if (object) reference_.reset(env()->NewGlobalRef(object), [](jobject kept) { env()->DeleteGlobalRef(kept); });
}

}  // namespace engine::jni
