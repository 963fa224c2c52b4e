/*
 * Puts up native alerts with localized buttons; only confirmReset acts on the answer, through a
 * callback.
 */
#include "game/shell/Prompts.h"

#include "platform/engine/base/WeakRef.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/ui/overlays/QVAlert.h"

namespace game {

void showNotice(const std::string& message) {
    QVAlert::Create()->init(QVAlertType::Native, "", message, localized("BUTTON_DONE"))->show();
}

void showUnsavedNotice() {
    // An alert lives until it is answered, so while this one lives it is still up.
    static WeakRef<QVAlert> shown;
    if (!shown.expired()) return;
    QVAlert* notice =
        QVAlert::Create()->init(QVAlertType::Native, "", localized("MESSAGE_cannot_save"), localized("BUTTON_DONE"));
    // Only a weak reference is kept, so it does not itself hold the alert alive and expires with
    // it.
    shown = notice;
    notice->show();
}

void confirmReset(std::function<void()> reset) {
    const auto answered = [reset = std::move(reset)](QVAlert*, const std::string& button) {
        // The answer arrives as the button's text, so the texts for RESET and CANCEL must differ
        // in each language.
        if (button == localized("RESET")) reset();
    };
    QVAlert::Create()
        ->init(QVAlertType::Native, "", localized("MESSAGE_reset"), localized("CANCEL"), localized("RESET"), answered)
        ->show();
}

}  // namespace game
