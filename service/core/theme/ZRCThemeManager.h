#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/values/QXColor.h"
#include "service/Namespace.h"

namespace qorvex {
class QXDictionary;
class QXFont;
}  // namespace qorvex

namespace service {

/// The palette, metrics and font of the running service. It is made at first use, which has to come after
/// `ZRCConfiguration::prepareService`, and records its choice in "theme.plist".
class ZRCThemeManager : public QXObject {
    QX_KIND(ZRCThemeManager, QXObject)
    QX_SINGLETON(ZRCThemeManager)

public:
    ZRCThemeManager();

    /// The palette's own object, so do not change it. Null for a key that the palette lacks, and the caller then skips
    /// what needed the colour. The keys are "text", "text_dark", "text_light", "text_highlight", "background",
    /// "background_dark", "navigation", "navigation_text", "separator", "button", "button_text", "section" and
    /// "section_text".
    static QXColor* getColor(const std::string& key);

    /// The theme key of the running code. A code without one takes the key that was last recorded.
    static std::string getThemeColorKey();
    /// Records the key, and lays its palette, if it has one, over the current colours.
    void setThemeColor(const std::string& key);
    /// A new, autoreleased palette; null for a key without one.
    QXDictionary* getThemeColorInfo(const std::string& key) const;

    /// A new font of the default size times the font scale.
    static QXFont* getDefaultFont();
    /// Never 0.
    float getFontScale() const;
    /// Lasts over launches, if it is above 0.
    void setFontScale(float scale);

    /// "cell_menu_height" and "section_height", which do not follow the setters below; 0 for any other name.
    float getThemeFloat(const std::string& name) const;

    // In points, so already scaled for the device.

    virtual float getNavigationBarHeight() const { return navigationBarHeight_; }
    virtual void setNavigationBarHeight(float height) { navigationBarHeight_ = height; }
    virtual float getSubNavigationBarHeight() const { return subNavigationBarHeight_; }
    virtual void setSubNavigationBarHeight(float height) { subNavigationBarHeight_ = height; }
    virtual float getTableSectionHeight() const { return tableSectionHeight_; }
    virtual void setTableSectionHeight(float height) { tableSectionHeight_ = height; }
    virtual float getNavigationButtonWidth() const { return navigationButtonWidth_; }
    virtual void setNavigationButtonWidth(float width) { navigationButtonWidth_ = width; }
    virtual float getGlobalMenuHeight() const { return globalMenuHeight_; }
    virtual void setGlobalMenuHeight(float height) { globalMenuHeight_ = height; }
    virtual float getMenuCellHeight() const { return menuCellHeight_; }
    virtual void setMenuCellHeight(float height) { menuCellHeight_ = height; }

    /// In design units, before the font scale.
    virtual float getDefaultFontSize() const { return defaultFontSize_; }
    virtual void setDefaultFontSize(float size) { defaultFontSize_ = size; }

private:
    float navigationBarHeight_;
    float subNavigationBarHeight_;
    float tableSectionHeight_;
    float navigationButtonWidth_;
    float globalMenuHeight_ = 0;
    float menuCellHeight_;
    float defaultFontSize_ = 12;
    RefPtr<QXDictionary> palette_;
    float fontScale_ = 1;
};

}  // namespace service
