#include "qorvex/runtime/QXDebug.h"

#include <cstdarg>
#include <cstdio>

#include "platform/engine/app/Application.h"
#include "platform/engine/app/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/jni/JavaConversion.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXSceneManager.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/console/QXDebugController.h"
#include "qorvex/runtime/console/QXDebugLayerController.h"
#include "qorvex/ui/controls/QVButton.h"
#include "qorvex/ui/overlays/QVAlert.h"

namespace qorvex {
namespace {

constexpr char savedRingKey[] = "qx.debug.log.setting.save.data";
constexpr char userValueKeyPrefix[] = "qx.debug.user.key.";
constexpr size_t ringCapacity = 201;
constexpr size_t longestMessage = 16380;

constexpr char consoleTitle[] = "DEBUG";
constexpr Size labelSize{42, 15};
constexpr float labelFontSize = 9;
constexpr Color labelTextColor{255, 94, 69};

/// The message with its newline. One that is too long is cut between two characters.
std::string formatLine(const char* format, va_list arguments) {
    // One byte more than is kept shows whether the cut falls inside a character.
    std::string line(longestMessage + 1, '\0');
    const auto length =
        static_cast<size_t>(std::max(0, std::vsnprintf(line.data(), line.size() + 1, format, arguments)));
    line.resize(std::min(length, line.size()));
    return QXDebug::cutText(line, longestMessage) + '\n';
}

ValueVector loadSavedRing() {
    const auto* defaults = QXUserDefaults::Instance();
    if (!defaults->boolForKey(QXDebug::saveLogKey)) return {};
    ValueVector ring = defaults->valueForKey(savedRingKey).asVector();
    std::erase_if(ring, [](const Value& entry) { return !entry.isMap(); });
    return ring;
}

}  // namespace

QXDebug::QXDebug() : debugColor_(makeRef<QXColor>()), ring_(loadSavedRing()) {
    debugColor_->init(255, 195, 16, 255);
}

QXDebug::~QXDebug() = default;

void QXDebug::prepareDebugState(QXDebugState state) {
    const auto platform = Application::getTargetPlatform();
    const bool isIOS = platform == TargetPlatform::IPhone || platform == TargetPlatform::IPad;
    state_ = isIOS ? QXDebugState::Off : state;
    if (isDebug()) addLabel();
}

void QXDebug::addLabel() {
    const Size size = labelSize * QXDevice::baseScale;
    auto* button = QVButton::Create()->init(Rect(Vec2::ZERO, size));
    button->addTarget(this, &QXDebug::onDebugController);
    button->setText(consoleTitle);
    button->setFont(QXFont::Create()->initWithBold(labelFontSize));
    button->setTextColor(QXColor::Create()->init(labelTextColor));
    button->setTouchDepth(QXDebugController::touchDepth);
    button->addChild(QXDebugController::createAccentLayer(size), backmostZOrder);

    auto* application = QVApplication::Instance();
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 origin((window.width - size.width) / 2, window.height - size.height - application->getStatusBarHeight());
    if (labelLayer_) labelLayer_->removeFromParent();
    labelLayer_ = QVLayer::Create()->init(Rect(origin, size));
    labelLayer_->addChild(button);
    labelLayer_->setVisible(showsLabel_);
    application->keyWindow()->addChild(labelLayer_, frontmostZOrder);
}

void QXDebug::onDebugController(Ref*) {
    if (console_) {
        QXSceneManager::Instance()->pop(QXNavigationAnimationStyle::FlipRight);
        return console_.reset();
    }
    auto* menu = QXDebugLayerController::Create()->init(QXDebugLayerKind::MainMenu);
    menu->setTitle(consoleTitle);
    console_ = QXDebugController::Create()->init(menu);
    QXSceneManager::Instance()->push(console_, QXNavigationAnimationStyle::FlipLeft);
}

void QXDebug::log(const char* tag, const char* format, ...) {
    if (isNotDebug()) return;

    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);

    std::printf("[Qorvex Debug Tag(%s) %s", tag, line.c_str());
    std::fflush(stdout);
    pushDebugLog(tag, line.c_str());
    if (Application::getTargetPlatform() != TargetPlatform::Android) writeLog(LogLevel::Debug, tag, line);
}

void QXDebug::logAlert(const char* format, ...) {
    if (isNotDebug()) return;

    va_list arguments;
    va_start(arguments, format);
    const std::string line = formatLine(format, arguments);
    va_end(arguments);

    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    QVAlert::Create()->init(QVAlertType::Native, "", line, "Done")->show();
}

void QXDebug::pushDebugLog(const char* tag, const char* text) {
    const std::lock_guard lock(ringMutex_);
    if (ring_.size() >= ringCapacity) ring_.erase(ring_.begin());
    const auto now = static_cast<double>(makeRef<QXDate>()->timeIntervalSince1970());
    ring_.emplace_back(ValueMap{{"tag", Value(tag)}, {"timestamp", Value(now)}, {"text", Value(text)}});

    auto* defaults = QXUserDefaults::Instance();
    if (!defaults->boolForKey(saveLogKey)) return;
    defaults->setStringForKey(savedRingKey, QXJson::stringFromJsonValueVector(ring_));
    defaults->synchronize();
}

ValueVector QXDebug::getDebugLogs() const {
    const std::lock_guard lock(ringMutex_);
    return ring_;
}

std::string QXDebug::cutText(const std::string& text, size_t byteLimit) {
    size_t end = std::min(text.size(), byteLimit);
    const auto continuesCharacter = [&](size_t index) { return (static_cast<uint8_t>(text[index]) & 0xC0) == 0x80; };
    while (end > 0 && continuesCharacter(end)) --end;
    return text.substr(0, end);
}

void QXDebug::setDebugValue(const std::string& name, Value value) {
    debugValues_[name] = std::move(value);
}

Value QXDebug::getDebugValue(const std::string& name) {
    return isDebug() ? debugValues_[name] : Value();
}

void QXDebug::enableUserDebugValue(const std::string& key, const std::string& placeholder) {
    if (isDebug()) userDebugValues_[key] = Value(placeholder);
}

Value QXDebug::getUserDebugValue(const std::string& key) const {
    if (isNotDebug()) return {};
    std::string typed = QXUserDefaults::Instance()->stringForKey(userDefaultKeyForDebugKey(key));
    return typed.empty() ? Value() : Value(std::move(typed));
}

std::string QXDebug::userDefaultKeyForDebugKey(const std::string& key) {
    return userValueKeyPrefix + key;
}

void QXDebug::enableAction(const std::string& name, std::function<void()> action) {
    if (isDebug()) actions_[name] = std::move(action);
}

void QXDebug::setDebugColor(QXColor* color) {
    debugColor_ = color;
}

void QXDebug::setDebugLabel(bool visible) {
    showsLabel_ = visible;
    if (labelLayer_) labelLayer_->setVisible(visible);
}

extern "C" JNIEXPORT void JNICALL Java_com_qorvex_support_QXDebug_nativeLog(JNIEnv*, jclass, jstring tag,
                                                                            jstring text) {
    if (!tag || !text) return;
    QXDebug::Instance()->log(jni::toString(tag).c_str(), "Android Internal] %s", jni::toString(text).c_str());
}

extern "C" JNIEXPORT jboolean JNICALL Java_com_qorvex_support_QXDebug_nativeIsDebug(JNIEnv*, jclass) {
    return QXDebug::Instance()->isDebug();
}

}  // namespace qorvex
