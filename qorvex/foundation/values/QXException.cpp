#include "qorvex/foundation/values/QXException.h"

namespace qorvex {

void QXException::raise(const std::string& /*name*/, const char* /*format*/, ...) {}

}  // namespace qorvex
