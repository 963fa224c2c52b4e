#pragma once

#include <map>
#include <string>

#include "platform/firebase/App.h"
#include "platform/firebase/auth/User.h"

namespace firebase::auth {

/// Who is signed in. The Java half signs users in, and the local backend remembers them across launches.
/// For one thread.
class Auth {
public:
    /// The same object for the whole process; null without an app.
    static Auth* GetAuth(App* app, InitResult* result = nullptr);

    /// Null while nobody is signed in.
    User* current_user();
    /// False when the backend could not store it, on a full disk or while another connection keeps writing; the user
    /// then stays signed in.
    [[nodiscard]] bool SignOut();

private:
    Auth() = default;

    std::map<std::string, User> usersByUid_;
};

}  // namespace firebase::auth
