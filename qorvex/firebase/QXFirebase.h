#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace firebase {
class App;
}

namespace qorvex {

/// Makes and keeps the Firebase app.
class QXFirebase : public QXObject {
    QX_KIND(QXFirebase, QXObject)
    QX_SINGLETON(QXFirebase)

public:
    /// Nothing sets it.
    static inline bool g_shutdown = false;
    static bool processEvents(int /*milliseconds*/) { return g_shutdown; }

    /// On this platform the app configures itself, so neither text is used.
    virtual void appCreate(const std::string& clientId, const std::string& apiKey);
    /// Does nothing on this platform.
    virtual void appCreateIos() {}

    /// Null until `appCreate` has succeeded. It lives as long as the process.
    firebase::App* app() const { return app_; }

private:
    firebase::App* app_ = nullptr;
};

}  // namespace qorvex
