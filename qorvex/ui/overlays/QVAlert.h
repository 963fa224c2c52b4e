#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/base/LiveHandles.h"
#include "qorvex/ui/QVLayer.h"

namespace qorvex {

class QVAlert;

/// Only a native alert shows anything.
enum class QVAlertType { None = 0, Native = 1 };

class QVAlertDelegate {
public:
    virtual ~QVAlertDelegate() = default;

    virtual void alertClickedButtonAtTitle(QVAlert*, const std::string& /*title*/) {}
};

/// The platform's dialog, with one or two buttons; given none, it shows the system's own word for OK, whose press
/// reports an empty title. Create it, fill it, show it and forget it: `Create()` does not pool it, and it lives until a
/// button is pressed. The press arrives on the rendering thread, as the button's title, first at the callback and then
/// at the delegate. It is a layer, but never joins the scene.
class QVAlert : public QVLayer {
    QX_CLASS(QVAlert, QVLayer)

public:
    using Callback = std::function<void(QVAlert*, const std::string& buttonTitle)>;

    QVAlert();
    ~QVAlert() override;

    using Super::init;
    virtual QVAlert* init(QVAlertType type, const std::string& title, const std::string& message,
                          const std::string& leftButton);
    virtual QVAlert* init(QVAlertType type, const std::string& title, const std::string& message,
                          const std::string& leftButton, const std::string& rightButton);
    virtual QVAlert* init(QVAlertType type, const std::string& title, const std::string& message,
                          const std::string& leftButton, Callback callback);
    /// An empty text leaves the one that an earlier `init` stored.
    virtual QVAlert* init(QVAlertType type, const std::string& title, const std::string& message,
                          const std::string& leftButton, const std::string& rightButton, Callback callback);

    /// Does nothing.
    Ref* autorelease() override { return this; }

    /// Not retained.
    virtual QVAlertDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(QVAlertDelegate* delegate) { delegate_ = delegate; }

    /// Back counts as the left button, unless this is called before `show()`.
    void ignoreBackKey();

    /// Returns at once.
    void show();

    /// Reports `title` as a press would, and lets go of one reference.
    void select(const std::string& title);

    /// Reports a press and frees the alert. Any thread may call it; a handle of no waiting alert is ignored.
    static void nativeClickedButtonAtTitle(int64_t handle, const std::string& title);

    /// Shrinks the popup node away and then removes the alert from its parent. Does nothing without a popup node.
    void removeWithAnimation();
    void onMenuItem(Ref* sender);

    /// Does nothing.
    void _releaseInternal() {}

protected:
    /// For a subclass that draws a dialog of its own; it is one of the alert's descendants.
    RefPtr<Node> popupNode_;

private:
    struct JavaPeer;

    void report(const std::string& title);
    bool releaseCreationReference();

    std::string title_;
    std::string message_;
    std::string leftButtonTitle_;
    std::string rightButtonTitle_;
    QVAlertDelegate* delegate_ = nullptr;
    QVAlertType alertType_ = QVAlertType::None;
    Callback callback_;
    /// Set while a native alert waits for its answer.
    RefPtr<QVAlert> self_;
    bool holdsCreationReference_ = true;
    LiveHandles<QVAlert>::Entry handle_{this};
    std::unique_ptr<JavaPeer> javaPeer_;
};

}  // namespace qorvex
