#include "platform/firebase/App.h"

namespace firebase {

App* App::Create(JNIEnv* /*env*/, jobject /*activity*/) {
    static App app;
    return &app;
}

}  // namespace firebase
