/*
 * Wraps a message in a native alert and shows it at once.
 */
#include "community/data/ZRNNotice.h"

#include "qorvex/ui/overlays/QVAlert.h"

namespace community {

void showNotice(const std::string& message) {
    QVAlert::Create()->init(QVAlertType::Native, "", message, "")->show();
}

}  // namespace community
