/*
 * Builds the path of a widget's picture, and loads pictures through that same path.
 */
#include "qorvex/ui/Skin.h"

#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXImage.h"

namespace qorvex {

std::string skinPath(const char* className, const char* fileName) {
    // The angle brackets and the space are literal parts of the path.
    return QXStringUtils::format("ui/<%s> %s", className, fileName);
}

QXImage* skinImage(const char* className, const char* fileName) {
    return QXImage::Create()->init(skinPath(className, fileName));
}

}  // namespace qorvex
