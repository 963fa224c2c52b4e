/*
 * Fills in the shared palette and makes the default font on demand.
 */
#include "game/shell/ThemeManager.h"

#include "game/shell/LayerParts.h"
#include "qorvex/foundation/values/QXFont.h"

namespace game {

// Assigns a new object to each field, so a second call replaces the palette and does not recolour
// the objects handed out before.
void ThemeManager::prepareThemeColor() {
    backgroundColor = makeColor({51, 73, 93});
    backgroundDarkColor = makeColor({45, 58, 76});
    textColor = makeColor({255, 255, 255});
    textLightColor = makeColor({255, 255, 255});
    textDarkColor = makeColor({230, 230, 230});
    textHighlightColor = makeColor({208, 54, 52});
    buttonColor = makeColor({43, 45, 48});
    buttonTextColor = makeColor({245, 245, 245});
    nearBlackColor = makeColor({10, 10, 10});
    cellColor = makeColor({43, 45, 48});
    cellTextColor = makeColor({245, 245, 245});
    cellSeparatorColor = makeColor({83, 85, 88});
    navigationColor = makeColor({248, 74, 72});
    navigationLineColor = makeColor({45, 58, 76});
    navigationTextColor = makeColor({255, 255, 255});
    sectionColor = makeColor({220, 220, 220});
    sectionTextColor = makeColor({100, 100, 100});
    separatorColor = makeColor({230, 230, 230});
    // The fourth component is the opacity: 80 of 255 lets about two thirds of what lies behind
    // show through.
    translucentGrayColor = makeColor({40, 40, 40, 80});
}

QXFont* ThemeManager::getDefaultFont() const {
    // A new font each time, so a changed size reaches only fonts asked for afterwards.
    return QXFont::Create()->init(getDefaultFontSize());
}

}  // namespace game
