#include "qorvex/firebase/QXFirebase.h"

#include "platform/firebase/App.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {

void QXFirebase::appCreate(const std::string& /*clientId*/, const std::string& /*apiKey*/) {
    appCreateIos();
    app_ = nullptr;
    QX_DEBUG_LOG("Initialize the Analytics library");
    app_ = firebase::App::Create(QXJni::getJNIEnv(), QXJni::getContext());
}

}  // namespace qorvex
