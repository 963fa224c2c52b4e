#pragma once

#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"

namespace qorvex {

/// A whole screen of one native ad, which belongs to the Java half.
class QXFirebaseAdNativeLayerController : public QXObject, public QXObjectNative {
    QX_CLASS(QXFirebaseAdNativeLayerController, QXObject)

public:
    QXFirebaseAdNativeLayerController();
    ~QXFirebaseAdNativeLayerController() override;

    QXFirebaseAdNativeLayerController* init() override { return this; }

    /// Java never says when the screen has closed, so each call retains the controller for good.
    void show();

    /// Only stored.
    virtual bool isShowBanner() const { return showsBanner_; }
    virtual void setShowBanner(bool shows) { showsBanner_ = shows; }

private:
    bool showsBanner_ = false;
};

}  // namespace qorvex
