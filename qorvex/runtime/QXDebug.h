#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

/// Logs "function:line] message" while debugging is on; otherwise the arguments are not even evaluated.
/// `format` is a literal in the manner of printf, and by custom starts with the class name in square brackets.
#define QX_LOG(tag, format, ...)                                                                 \
    do {                                                                                         \
        if (auto* const qxLogger = ::qorvex::QXDebug::Instance(); qxLogger->isDebug()) {         \
            qxLogger->log(tag, "%s:%d] " format, __func__, __LINE__ __VA_OPT__(, ) __VA_ARGS__); \
        }                                                                                        \
    } while (false)

/// `QX_LOG` under the tag that nearly every line has.
#define QX_DEBUG_LOG(...) QX_LOG(::qorvex::QXDebugTag::debugging, __VA_ARGS__)

namespace qorvex {

class QVLayer;
class QXColor;
class QXDebugController;

/// The tags that the console can filter by. Any other text is a valid tag too.
namespace QXDebugTag {
inline constexpr char information[] = "information";
inline constexpr char error[] = "error";
inline constexpr char warnings[] = "warnings";
inline constexpr char debugging[] = "debugging";
inline constexpr char verbose[] = "verbose";
inline constexpr char trace[] = "trace";
}  // namespace QXDebugTag

enum class QXDebugState { NotPrepared = -1, Off = 0, On = 1 };

/// The logger and the debug switch. Unless the state is `On` it prints nothing and hands out no debug values.
/// Any thread may log and ask for the state; everything else is for the rendering thread.
class QXDebug : public QXObject {
    QX_KIND(QXDebug, QXObject)
    QX_SINGLETON(QXDebug)

public:
    using ActionMap = std::map<std::string, std::function<void()>>;

    /// The user default that says whether the log ring is kept across launches.
    static constexpr char saveLogKey[] = "qx.debug.log.setting.save_log";

    /// Starts from the saved ring, if saving is on.
    QXDebug();
    ~QXDebug() override;

    /// `On` also puts the label that opens the console on the key window. On an iPhone or iPad the state is always
    /// `Off`.
    void prepareDebugState(QXDebugState state);
    QXDebugState getDebugState() const { return state_; }
    bool isDebug() const { return state_ == QXDebugState::On; }
    bool isNotDebug() const { return !isDebug(); }

    /// Writes one line to standard output and to the ring. Most callers want `QX_LOG`.
    void log(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
    /// Prints one line and shows it in an alert. It does not go into the ring.
    void logAlert(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// Appends to the ring whatever the state, and saves the ring if saving is on.
    void pushDebugLog(const char* tag, const char* text);
    /// The last lines, oldest first, each a map of "tag", "timestamp" and "text".
    ValueVector getDebugLogs() const;
    /// As many whole characters as fit into `byteLimit`.
    static std::string cutText(const std::string& text, size_t byteLimit);

    /// Stored whatever the state, but read back only while debugging.
    void setDebugValue(const std::string& name, Value value);
    Value getDebugValue(const std::string& name);

    /// Offers `key` in the console, for the user to type a value.
    void enableUserDebugValue(const std::string& key, const std::string& placeholder);
    /// What the user typed; none when that is nothing.
    Value getUserDebugValue(const std::string& key) const;
    /// The offered keys with their placeholders.
    const ValueMap& getUserDebugValues() const { return userDebugValues_; }
    /// The user default that holds what was typed for `key`.
    static std::string userDefaultKeyForDebugKey(const std::string& key);

    /// Offers `action` in the console.
    void enableAction(const std::string& name, std::function<void()> action);
    const ActionMap& getActions() const { return actions_; }

    virtual QXColor* getDebugColor() const { return debugColor_; }
    virtual void setDebugColor(QXColor* color);

    /// Whether the label that opens the console is visible.
    virtual bool isDebugLabel() const { return showsLabel_; }
    virtual void setDebugLabel(bool visible);

    /// Opens the console in a scene of its own, or closes it if it is open. The label's action.
    void onDebugController(Ref* sender = nullptr);

    /// Does nothing on this platform.
    void printBacktrace() {}

private:
    void addLabel();

    RefPtr<QXColor> debugColor_;
    bool showsLabel_ = true;
    RefPtr<QVLayer> labelLayer_;
    RefPtr<QXDebugController> console_;
    ActionMap actions_;
    ValueMap userDebugValues_;
    ValueMap debugValues_;
    std::atomic<QXDebugState> state_ = QXDebugState::NotPrepared;
    mutable std::mutex ringMutex_;
    ValueVector ring_;
};

/// Does nothing on this platform.
inline void print_backtrace() {}

}  // namespace qorvex
