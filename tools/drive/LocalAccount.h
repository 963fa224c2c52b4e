#pragma once

#include <string>

#include "platform/firebase/backend/LocalBackend.h"

namespace drive {

/// Makes `uid` the backend's current user, with no dialog and no reply; the real flows draw a random uid, and so random
/// codes. `QXFirebaseAuth` sees it once it is prepared.
inline void useLocalAccount(const std::string& uid) {
    using firebase::LocalBackend;
    LocalBackend::run(
        "INSERT OR IGNORE INTO accounts (uid, provider, subject, display_name) VALUES (?1, 'sample', ?1, ?1)", {uid});
    LocalBackend::run("REPLACE INTO properties VALUES ('current_user', ?)", {uid});
}

}  // namespace drive
