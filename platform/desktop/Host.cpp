#include "platform/desktop/Host.h"

#ifdef LADDER_SANITIZE
#include <sanitizer/lsan_interface.h>
#endif

#include <malloc.h>

#include <cstdlib>
#include <stdexcept>

#include "platform/desktop/Dialog.h"
#include "platform/desktop/SettingsRefused.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/app/View.h"
#include "platform/engine/graphics/Keyboard.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/storage/UserDefault.h"
#include "platform/firebase/backend/LocalBackend.h"

namespace desktop {

using namespace engine;

namespace {

/// Pictures, screenshots and their pixels are larger than this: each gets pages of its own, which go back to the system
/// when it is freed.
constexpr int smallestPageBlock = 128 * 1024;

constexpr int numericInputType = 2;
constexpr int phoneBackKey = 4;
constexpr int phoneKeyDown = 0;
constexpr int phoneKeyUp = 1;

std::string userLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string_view locale = value;
        return locale == "C" || locale == "POSIX" || locale.starts_with("C.") ? "en" : value;
    }
    return "en";
}

View& view() {
    return *Director::getInstance()->getView();
}

}  // namespace

Host::Host(const Options& options, DataFolder folder) {
    // The C library raises its own threshold to the size of each such block that is freed, after which pictures are
    // carved from the heap between small blocks that last, and a picture larger than the last one, such as the
    // screenshot of a list that grew, cannot reuse its room: the heap keeps the room of many pictures. A threshold
    // that is set stays where it is.
    mallopt(M_MMAP_THRESHOLD, smallestPageBlock);

    std::string error;
    if (!options.settingsFile.empty() && !Settings::loadFile(absolute(options.settingsFile), error)) {
        throw std::runtime_error(error);
    }

    const std::string data =
        options.dataDirectory.empty() ? FileUtils::defaultWritablePath() : absolute(options.dataDirectory).string();
    if (!FileUtils::getInstance()->setWritablePath(data)) {
        throw std::runtime_error("cannot write to the data directory " + data);
    }
    if (folder == DataFolder::Held) dataFolder_.emplace(FileUtils::getInstance()->getWritablePath());

    Application::setCurrentLanguageCode(options.language.empty() ? userLocale() : options.language);
    HostServices::setCurrent(this);
}

Host::~Host() {
    firebase::LocalBackend::finishPendingWork();
    UserDefault::getInstance()->flush();
    HostServices::setCurrent(nullptr);
}

void Host::showView(Size size) {
    Director* director = Director::getInstance();
    director->setView(View::create("Desktop", size));
    dialogs_ = Node::create();
    director->setOverlayNode(dialogs_);
}

void Host::start(Size size, const JavaMachine::Options& java) {
    showView(size);

#ifdef LADDER_SANITIZE
    // The suppressions would excuse what the JVM keeps too, but matching them takes longer than most tests.
    const __lsan::ScopedDisabler disabler;
#endif
    std::string error;
    if (!JavaMachine::start(java, error)) throw std::runtime_error(error);
    if (const auto refusal = JavaMachine::settingsRefusal(); !refusal.empty()) {
        throw SettingsRefused(refusal.front(), refusal.back());
    }
}

void Host::launchApp() {
    if (!Application::getInstance()->applicationDidFinishLaunching()) exit();
}

void Host::runFrame() {
    // Not in showDialog, which a touch handler may be calling.
    if (dialog()) view().cancelTouches();
    Director::getInstance()->runFrame();
    if (!dialog()) showNextDialog();
}

void Host::touch(TouchPhase phase, Vec2 point) {
    if (const RefPtr<Dialog> top = dialog()) return top->touch(phase, Director::getInstance()->convertToWorld(point));
    view().handleTouch(phase, point);
}

void Host::backKey(bool isPressed) {
    if (const RefPtr<Dialog> top = dialog()) {
        if (!isPressed && top->request().isCancelable) top->answer(0);
        return;
    }
    JavaMachine::dispatchKeyEvent(phoneBackKey, isPressed ? phoneKeyDown : phoneKeyUp);
    view().handleKey(KeyCode::Back, isPressed);
}

bool Host::takesTyping() const {
    return !dialog() || dialog()->holdsKeyboard();
}

void Host::insertText(std::string text) {
    if (takesOnlyDigits()) std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
    if (takesTyping() && !text.empty()) Keyboard::getInstance()->insertText(text);
}

void Host::setComposition(const std::string& text) {
    if (takesTyping() && !takesOnlyDigits()) Keyboard::getInstance()->setComposition(text);
}

void Host::deleteBackward() {
    if (takesTyping()) Keyboard::getInstance()->deleteBackward();
}

void Host::pressReturn() {
    if (const RefPtr<Dialog> top = dialog()) return top->pressReturn();
    Keyboard::getInstance()->pressReturn();
}

void Host::pressTab() {
    if (dialog()) dialog()->focusNextInput();
}

void Host::setInBackground(bool inBackground) {
    if (std::exchange(inBackground_, inBackground) == inBackground) return;
    if (inBackground) touch(TouchPhase::Cancelled, {});
    Application* app = Application::getInstance();
    inBackground ? app->applicationDidEnterBackground() : app->applicationWillEnterForeground();
}

Dialog* Host::dialog() const {
    const Node::Children& dialogs = dialogs_->getChildren();
    return dialogs.empty() ? nullptr : static_cast<Dialog*>(dialogs.back().get());
}

void Host::showDialog(DialogRequest request, DialogCallback onAnswer) {
    waitingDialogs_.emplace_back(std::move(request), std::move(onAnswer));
    if (!dialog() && waitingDialogs_.size() == 1) showNextDialog();
}

void Host::showNextDialog() {
    if (waitingDialogs_.empty()) return;
    auto [request, onAnswer] = std::move(waitingDialogs_.front());
    waitingDialogs_.pop_front();
    dialogs_->addChild(makeRef<Dialog>(std::move(request), std::move(onAnswer)));
}

void Host::setTextInputType(int type) {
    numericKeyboard_ = type == numericInputType;
}

}  // namespace desktop
