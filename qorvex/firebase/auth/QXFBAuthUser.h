#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace firebase::auth {
class User;
}

namespace qorvex {

/// A signed-in user. Every text is empty until `init`.
class QXFBAuthUser : public QXObject {
    QX_CLASS(QXFBAuthUser, QXObject)

public:
    using Super::init;
    /// The SDK owns `user`, and never frees it.
    QXFBAuthUser* init(firebase::auth::User* user);

    std::string uid() const;
    std::string name() const;
    std::string email() const;
    std::string photoUrl() const;
    std::string providerId() const;

private:
    firebase::auth::User* user_ = nullptr;
};

}  // namespace qorvex
