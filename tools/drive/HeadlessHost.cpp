/*
 * Hosts the engine without a display, keeping a list of what would have been opened and answering
 * file choosers with a path supplied beforehand.
 */
#include "tools/drive/HeadlessHost.h"

#include <cstdlib>

#include "platform/desktop/Window.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/Scheduler.h"
#include "platform/engine/graphics/Renderer.h"

namespace drive {

HeadlessHost::HeadlessHost(const desktop::Options& options, const desktop::JavaMachine::Options& java) : Host(options) {
    // The 0 keeps a value that the environment already has.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const engine::Size size = options.size.value_or(defaultSize);
    engine::Renderer::getInstance()->drawOnlyOnDemand([this, size] { window_ = desktop::Window::offscreen(size); });
    start(size, java);
}

// Defined here because destroying `window_` needs the complete type, which the header only
// declares.
HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::open(const std::string& target) {
    opened_.push_back(target);
    if (openWatcher_) openWatcher_(target);
}

void HeadlessHost::chooseFile(const std::string&, const std::vector<std::string>&, FileCallback onChosen) {
    // The exchange empties the supplied path, so that it answers one chooser only.
    engine::Director::getInstance()->getScheduler()->performOnRenderingThread(
        [onChosen = std::move(onChosen), path = std::exchange(suppliedFile_, "")] { onChosen(path); });
}

}  // namespace drive
