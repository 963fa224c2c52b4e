#include "qorvex/firebase/auth/QXFBAuthUser.h"

#include "platform/firebase/auth/User.h"

namespace qorvex {

QXFBAuthUser* QXFBAuthUser::init(firebase::auth::User* user) {
    user_ = user;
    return this;
}

std::string QXFBAuthUser::uid() const {
    return user_ ? user_->uid() : "";
}

std::string QXFBAuthUser::name() const {
    return user_ ? user_->display_name() : "";
}

std::string QXFBAuthUser::email() const {
    return user_ ? user_->email() : "";
}

std::string QXFBAuthUser::photoUrl() const {
    return user_ ? user_->photo_url() : "";
}

std::string QXFBAuthUser::providerId() const {
    return user_ ? user_->provider_id() : "";
}

}  // namespace qorvex
