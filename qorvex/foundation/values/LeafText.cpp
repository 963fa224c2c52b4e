/*
 * Tries the object as each of three kinds in turn and returns the text of the first that fits.
 */
#include "qorvex/foundation/values/LeafText.h"

#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {

std::optional<std::string> leafText(const Ref* object) {
    if (const auto* value = kindCast<QXValue>(object)) return value->asString();
    if (const auto* string = kindCast<QXString>(object)) return string->stdValue();
    if (const auto* number = kindCast<QXNumber>(object)) return number->charValue();
    // An empty text is still a text, so callers must test for `nullopt`.
    return std::nullopt;
}

}  // namespace qorvex
