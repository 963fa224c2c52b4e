#pragma once

#include <string>

namespace firebase::auth {

/// A local account. `Auth` makes one object for each uid, and never frees it.
class User {
public:
    std::string uid() const { return uid_; }
    std::string provider_id() const { return providerId_; }
    std::string display_name() const { return displayName_; }
    std::string email() const { return email_; }
    std::string photo_url() const { return photoUrl_; }

private:
    friend class Auth;

    std::string uid_;
    std::string providerId_;
    std::string displayName_;
    std::string email_;
    std::string photoUrl_;
};

}  // namespace firebase::auth
