#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// An address, kept exactly as it was given.
class QXURL : public QXObject {
    QX_CLASS(QXURL, QXObject)

public:
    using Super::init;
    virtual QXURL* init(const std::string& text);

    std::string absoluteString() const { return text_; }

private:
    std::string text_;
};

}  // namespace qorvex
