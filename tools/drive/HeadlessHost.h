#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/Host.h"

namespace desktop {
class Window;
}

namespace drive {

/// A host that shows nothing and launches nothing. It sets up its offscreen window only when pixels are first needed.
class HeadlessHost : public desktop::Host {
public:
    HeadlessHost(const desktop::Options& options, const desktop::JavaMachine::Options& java);
    ~HeadlessHost() override;

    const std::vector<std::string>& opened() const { return opened_; }
    void watchOpened(std::function<void(const std::string&)> watcher) { openWatcher_ = std::move(watcher); }
    void supplyFile(std::string path) { suppliedFile_ = std::move(path); }

    void open(const std::string& target) override;
    void chooseFile(const std::string& title, const std::vector<std::string>& extensions,
                    FileCallback onChosen) override;
    void setKeepsScreenAwake(bool) override {}
    void moveToBackground() override { setInBackground(true); }

private:
    std::unique_ptr<desktop::Window> window_;
    std::vector<std::string> opened_;
    std::function<void(const std::string&)> openWatcher_;
    std::string suppliedFile_;
};

}  // namespace drive
