/*
 * Builds fonts that start from the theme's system font and then take a size, and for bold a fixed
 * name.
 */
#include "qorvex/foundation/values/QXFont.h"

#include "qorvex/runtime/QXTheme.h"

namespace qorvex {

namespace {

constexpr char boldFontName[] = "Arial Rounded MT Bold";

}  // namespace

QXFont::QXFont()
    : fontName_(QXTheme::Instance()->getSystemFontName()),
      fontFilePath_(QXTheme::Instance()->getSystemFontFilePath()) {}

QXFont* QXFont::init(float size) {
    setFontSize(size);
    return this;
}

QXFont* QXFont::initWithBold(float size) {
    if (!init(size)) return nullptr;
    setFontName(boldFontName);
    return this;
}

QXFont* QXFont::clone() const {
    // The copy's file path comes from the theme as it is now, not from this font.
    QXFont* copy = Create()->init(getFontSize());
    copy->setFontName(getFontName());
    return copy;
}

}  // namespace qorvex
