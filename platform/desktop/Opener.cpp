#include "platform/desktop/Opener.h"

#include <sys/wait.h>

#include "platform/desktop/HostTexts.h"
#include "platform/desktop/Process.h"
#include "platform/engine/app/HostServices.h"

namespace desktop {

void Opener::open(const std::string& target) {
    if (target.empty()) return;
    // The opener would take a leading dash for an option.
    const auto process = target.starts_with('-') ? std::nullopt : startProgram({"xdg-open", target});
    if (!process) return showFailure(target);
    targetsByProcess_[*process] = target;
}

void Opener::poll() {
    std::erase_if(targetsByProcess_, [this](const auto& entry) {
        const auto& [process, target] = entry;
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == 0) return false;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) showFailure(target);
        return true;
    });
}

void Opener::showFailure(const std::string& target) {
    const HostTexts& texts = HostTexts::current();
    host_.showDialog({texts.cannotOpen, target, {texts.ok}, {}}, nullptr);
}

}  // namespace desktop
