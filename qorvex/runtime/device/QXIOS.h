#pragma once

#include <cstdint>
#include <string>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/QXAnimated.h"
#include "qorvex/ui/QVEdgeInsets.h"

namespace qorvex {

class QXImage;

enum class QXIOSStatusBarStyle { Default = 0, LightContent = 1 };

/// The settings that only iOS has, so that shared code need not ask where it runs. On this platform a few are stored,
/// the others have fixed answers, and none has an effect.
class QXIOS : public QXObject {
    QX_KIND(QXIOS, QXObject)
    QX_SINGLETON(QXIOS)

public:
    virtual std::string getAppleId() const { return appleId_; }
    virtual void setAppleId(const std::string& appleId) { appleId_ = appleId; }

    virtual QXIOSStatusBarStyle getStatusBarStyle() const { return statusBarStyle_; }
    virtual void setStatusBarStyle(QXIOSStatusBarStyle style) { statusBarStyle_ = style; }

    virtual bool isMultipleTouchEnabled() const { return multipleTouchEnabled_; }
    virtual void setMultipleTouchEnabled(bool enabled) { multipleTouchEnabled_ = enabled; }

    virtual int64_t getStatusBarOrientation() const { return statusBarOrientation_; }
    virtual void setStatusBarOrientation(int64_t orientation) { statusBarOrientation_ = orientation; }
    /// Unlike the plain setter, it does not even store the value.
    void setStatusBarOrientation(int64_t, QXAnimated) {}

    virtual int64_t getApplicationIconBadgeNumber() const { return 0; }
    virtual void setApplicationIconBadgeNumber(int64_t) {}

    virtual bool isBackgroundFetch() const { return true; }
    virtual void setBackgroundFetch(bool) {}
    void startBackgroundProcess() {}

    bool getStatusBarHidden() const { return false; }
    void setStatusBarHidden(bool, QXAnimated) {}

    void writeToSavedPhotosAlbum(QXImage*) {}

    bool isSimulator() const { return false; }
    bool isNotchDesign() const { return false; }
    QVEdgeInsets safeAreaInsets() const { return {}; }
    int device() const { return 0; }

private:
    std::string appleId_;
    QXIOSStatusBarStyle statusBarStyle_ = QXIOSStatusBarStyle::Default;
    bool multipleTouchEnabled_ = false;
    int64_t statusBarOrientation_ = 1;
};

}  // namespace qorvex
