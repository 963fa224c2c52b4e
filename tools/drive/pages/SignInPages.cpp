#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "tools/drive/Page.h"

namespace drive {
namespace {

using namespace qorvex;

void showLocalAccountDialog() {
    QXFirebaseAuth::Instance()->signInApple(nullptr);
}
DRIVE_PAGE("local-account", showLocalAccountDialog);

void showVerificationCodeDialog() {
    QXFirebaseAuth::Instance()->verifyPhoneNumber("+821012345678", nullptr);
}
DRIVE_PAGE("verification-code", showVerificationCodeDialog);

}  // namespace
}  // namespace drive
