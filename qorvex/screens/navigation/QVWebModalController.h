#pragma once

#include <jni.h>

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

enum class QVWebModalStyle { FullScreen = 1 };

/// Has the Java half show a web page. Only the address goes there: the style and the three flags are merely stored.
class QVWebModalController : public QXObject {
    QX_CLASS(QVWebModalController, QXObject)

public:
    using Super::init;
    virtual QVWebModalController* init(QVWebModalStyle style);

    void setUrl(const std::string& url) { url_ = url; }
    /// Returns at once, and nothing tells when the page is closed.
    void show();

    virtual bool isShowTitleBar() const { return showTitleBar_; }
    virtual void setShowTitleBar(bool shows) { showTitleBar_ = shows; }
    virtual bool isShowAddressBar() const { return showAddressBar_; }
    virtual void setShowAddressBar(bool shows) { showAddressBar_ = shows; }
    virtual bool isShowToolbar() const { return showToolbar_; }
    virtual void setShowToolbar(bool shows) { showToolbar_ = shows; }

    /// There is no Java peer on this platform.
    jobject _createInternal() { return nullptr; }

private:
    std::string url_;
    QVWebModalStyle webModalStyle_ = QVWebModalStyle::FullScreen;
    bool showTitleBar_ = true;
    bool showAddressBar_ = true;
    bool showToolbar_ = true;
};

}  // namespace qorvex
