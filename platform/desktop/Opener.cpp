#include "platform/desktop/Opener.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "platform/desktop/HostTexts.h"
#include "platform/desktop/Process.h"
#include "platform/engine/app/HostServices.h"
#include "platform/engine/base/Log.h"

namespace desktop {

using engine::FileDescriptor;

namespace {

constexpr char logTag[] = "opener";
/// Of what the opener printed, the log takes no more than this.
constexpr off_t longestOutput = 16 * 1024;

/// Sealed at the size that the log takes, so that what the opener, or a program that it leaves running, prints after
/// that is refused, rather than kept in memory for as long as one of them lives. A refused write is an error to the
/// writer, not a signal that would end it.
FileDescriptor makeOutput() {
    FileDescriptor output(memfd_create(logTag, MFD_CLOEXEC | MFD_ALLOW_SEALING));
    const bool isBounded = output.isOpen() && ftruncate(output.number(), longestOutput) == 0 &&
                           fcntl(output.number(), F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) == 0;
    return isBounded ? std::move(output) : FileDescriptor(::open("/dev/null", O_WRONLY | O_CLOEXEC));
}

void logOutput(const FileDescriptor& output) {
    // The writers share this descriptor's offset, which therefore tells how much they wrote.
    const off_t written = lseek(output.number(), 0, SEEK_CUR);
    std::string bytes(static_cast<size_t>(std::clamp<off_t>(written, 0, longestOutput)), '\0');
    const ssize_t count = pread(output.number(), bytes.data(), bytes.size(), 0);
    bytes.resize(count > 0 ? count : 0);
    for (std::string_view rest = bytes; !rest.empty();) {
        const size_t end = rest.find('\n');
        if (const std::string_view line = rest.substr(0, end); !line.empty()) {
            engine::writeLog(engine::LogLevel::Debug, logTag, line);
        }
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

}  // namespace

void Opener::open(const std::string& target) {
    if (target.empty()) return;
    FileDescriptor output = makeOutput();
    // The opener would take a leading dash for an option.
    const auto process = target.starts_with('-') || !output.isOpen()
                             ? std::nullopt
                             : startProgram({"xdg-open", target}, output.number());
    if (!process) return showFailure(target);
    started_.insert_or_assign(*process, Started{target, std::move(output)});
}

void Opener::poll() {
    std::erase_if(started_, [this](const auto& entry) {
        const auto& [process, started] = entry;
        int status = 0;
        if (waitpid(process, &status, WNOHANG) == 0) return false;
        logOutput(started.output);
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0) showFailure(started.target);
        return true;
    });
}

void Opener::showFailure(const std::string& target) {
    const HostTexts& texts = HostTexts::current();
    host_.showDialog({texts.cannotOpen, target, {texts.ok}, {}}, nullptr);
}

}  // namespace desktop
