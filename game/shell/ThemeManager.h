/*
 * Holds one palette and one set of measures for the whole game, reached through Instance(). The
 * constructor fills in the colours, so they can be read from the first use on, while the heights
 * and widths are computed from QXDevice::baseScale at each call.
 */
#pragma once

#include "game/Namespace.h"
#include "qorvex/foundation/values/QXColor.h"
#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
class QXFont;
}

namespace game {

/// The game's own colours and metrics. The service layer has a theme of its own, and the screens use both.
class ThemeManager : public QXObject {
    QX_KIND(ThemeManager, QXObject)
    QX_SINGLETON(ThemeManager)

public:
    ThemeManager() { prepareThemeColor(); }

    void prepareThemeColor();

    // Counted references: a caller that reads a field gets the shared colour object, not a copy.
    RefPtr<QXColor> backgroundColor;
    RefPtr<QXColor> backgroundDarkColor;
    RefPtr<QXColor> textColor;
    RefPtr<QXColor> textLightColor;
    RefPtr<QXColor> textDarkColor;
    RefPtr<QXColor> textHighlightColor;
    RefPtr<QXColor> buttonColor;
    RefPtr<QXColor> buttonTextColor;
    RefPtr<QXColor> nearBlackColor;
    RefPtr<QXColor> cellColor;
    RefPtr<QXColor> cellTextColor;
    RefPtr<QXColor> cellSeparatorColor;
    RefPtr<QXColor> navigationColor;
    RefPtr<QXColor> navigationLineColor;
    RefPtr<QXColor> navigationTextColor;
    RefPtr<QXColor> sectionColor;
    RefPtr<QXColor> sectionTextColor;
    RefPtr<QXColor> separatorColor;
    RefPtr<QXColor> translucentGrayColor;

    // In points.
    float navigationBarHeight() const { return 40 * QXDevice::baseScale; }
    // Equal to the bar's height, which makes the back button a square: 80 by 80 at a scale of 2.
    float navigationButtonWidth() const { return 40 * QXDevice::baseScale; }
    float globalMenuHeight() const { return 44 * QXDevice::baseScale; }
    float tableSectionHeight() const { return 25 * QXDevice::baseScale; }
    float sectionLayerHeight() const { return 22 * QXDevice::baseScale; }

    // Takes its size from getDefaultFontSize, so an override of that method changes the font too.
    QXFont* getDefaultFont() const;
    virtual float getDefaultFontSize() const { return defaultFontSize_; }
    virtual void setDefaultFontSize(float size) { defaultFontSize_ = size; }

private:
    // Unlike the heights above, it is not multiplied by the base scale here.
    float defaultFontSize_ = 12;
};

}  // namespace game
