/*
 * Answers who is signed in from the local backend, which is read again on each call. The account
 * row is copied into a User object kept for its uid, so pointers handed out earlier see the
 * refreshed fields.
 */
#include "platform/firebase/auth/Auth.h"

#include "platform/engine/base/Log.h"
#include "platform/firebase/backend/LocalBackend.h"

namespace firebase::auth {
namespace {

/// Without a backend file nobody has ever signed in, and asking should not make one.
std::vector<LocalBackend::Row> runIfBackendExists(const char* sql) {
    try {
        if (LocalBackend::exists()) return LocalBackend::run(sql);
    } catch (const LocalBackend::Failure& failure) {
        engine::writeLog(engine::LogLevel::Warning, "auth", failure.what());
    }
    // A failed read also ends here, so to the caller it looks the same as nobody being signed in.
    return {};
}

}  // namespace

Auth* Auth::GetAuth(App* app, InitResult* result) {
    static auto* const auth = new Auth;
    if (result) *result = app ? InitResult::Success : InitResult::Failed;
    return app ? auth : nullptr;
}

User* Auth::current_user() {
    const auto rows = runIfBackendExists(
        "SELECT uid, provider, display_name, email, photo_url FROM accounts"
        " WHERE uid = (SELECT value FROM properties WHERE name = 'current_user')");
    if (rows.empty()) return nullptr;

    const auto column = [&](size_t index) { return LocalBackend::text(rows[0][index]); };
    // Finds or creates the entry. A map's elements do not move when others are added, so earlier
    // pointers stay valid.
    User& user = usersByUid_[column(0)];
    user.uid_ = column(0);
    user.providerId_ = column(1);
    user.displayName_ = column(2);
    user.email_ = column(3);
    user.photoUrl_ = column(4);
    return &user;
}

bool Auth::SignOut() {
    try {
        // Removes only the mark of the current user; the account's row stays. With no backend file
        // there is nothing to remove, which counts as success.
        if (LocalBackend::exists()) LocalBackend::run("DELETE FROM properties WHERE name = 'current_user'");
        return true;
    } catch (const LocalBackend::Failure& failure) {
        engine::writeLog(engine::LogLevel::Warning, "auth", std::string("cannot sign out: ") + failure.what());
        return false;
    }
}

}  // namespace firebase::auth
