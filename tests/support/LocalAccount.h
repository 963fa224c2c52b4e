#pragma once

#include <string>

#include "platform/firebase/backend/LocalBackend.h"

namespace support {

/// Makes `uid` the backend's current user, with no dialog and no reply. `QXFirebaseAuth` sees it once it is prepared.
inline void signInAs(const std::string& uid) {
    firebase::LocalBackend::run("INSERT OR IGNORE INTO accounts (uid, provider, subject) VALUES (?1, 'test', ?1)",
                                {uid});
    firebase::LocalBackend::run("REPLACE INTO properties VALUES ('current_user', ?)", {uid});
}

}  // namespace support
