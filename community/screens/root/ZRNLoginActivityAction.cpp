/*
 * Puts Google sign-in ahead of whatever the success callback does. show() reports at once when
 * there is a user; otherwise the sheet's one entry starts the sign-in, and its reply reports
 * through the same finish().
 */
#include "community/screens/root/ZRNLoginActivityAction.h"

#include "community/data/ZRNLocalString.h"
#include "platform/engine/storage/Settings.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"

namespace community {
namespace {

constexpr int googleValue = 0;
constexpr char clientIdSetting[] = "firebase.google_sign_in_client_id";

}  // namespace

ZRNLoginActivityAction::ZRNLoginActivityAction() {
    setTitle(ZRNLocalString::zentribPlusLoginTitle());
    setDescriptionString(ZRNLocalString::zentribPlusLoginDescription());
}

ZRNLoginActivityAction* ZRNLoginActivityAction::init(QVLayerController* controller, Ref* object,
                                                     SuccessCallback onSuccess, FailureCallback onFailure) {
    prepare(controller, object, {makeEntry(ZRNLocalString::google(), googleValue)}, std::move(onSuccess),
            std::move(onFailure));
    return this;
}

void ZRNLoginActivityAction::show() {
    if (QXFirebaseAuth::Instance()->currentAuthUser()) return finish(nullptr);
    Super::show();
}

void ZRNLoginActivityAction::onSuccessData(Entry* entry) {
    // An entry without a number has the value -1 and so starts nothing.
    if (valueOf(entry) != googleValue) return;

    // The bridge keeps this block, and may call it again or after the sheet has closed.
    QXFirebaseAuth::Instance()->signInGoogle(
        Settings::text(clientIdSetting),
        [self = WeakRef(this), entry = RefPtr(entry)](QXFirebaseAuth*, QXFBAuthUser* user, QXError* error) {
            const auto sheet = self.lock();
            // Once the sheet is no longer showing, a repeated reply is ignored and the success
            // callback is not run again.
            if (sheet && sheet->isShowing() && user && !error) sheet->finish(entry);
        });
}

}  // namespace community
