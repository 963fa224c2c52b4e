#pragma once

#include <string>
#include <utility>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// Travels with a load request. On this platform nothing reads it: the Java half asks for the default unit id.
class QXFBAdRequest : public QXObject {
    QX_CLASS(QXFBAdRequest, QXObject)

public:
    virtual std::string getAdUnitId() const { return adUnitId_; }
    virtual void setAdUnitId(std::string id) { adUnitId_ = std::move(id); }

private:
    std::string adUnitId_;
};

}  // namespace qorvex
