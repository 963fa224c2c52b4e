#include "qorvex/formats/http/QXURL.h"

namespace qorvex {

QXURL* QXURL::init(const std::string& text) {
    text_ = text;
    return this;
}

}  // namespace qorvex
