/*
 * Chooses the theme for the running service code, records that choice in a file and answers
 * colours, sizes and the default font. Construction does the whole setup: it restores the font
 * scale, works out the theme key and applies it, which already writes the file. The static getters
 * go through the single instance, so the first of them to run triggers this setup.
 */
#include "service/core/theme/ZRCThemeManager.h"

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "service/core/ZRCGlobal.h"
#include "service/core/theme/ZRCColor.h"

namespace service {
namespace {

constexpr char themeFile[] = "theme.plist";
constexpr char themeEntry[] = "theme";
constexpr char fontScaleKey[] = "zrc.theme.key.font.scale";

constexpr char defaultTheme[] = "default";
constexpr char plusTheme[] = "zentrib_plus_service";
constexpr ZRCServiceCodes plusThemeCodes = {{1002, 1007}};
/// Their palettes are not built in, and their keys are settings.
constexpr ZRCServiceCodes ownThemeCodes = {2,          {100, 104}, {108, 110},   140,  160,          {200, 203},
                                           {300, 301}, 500,        {1000, 1001}, 1008, {2000, 2001}, {3000, 3001},
                                           10000};

// A key left out here makes `getColor` answer null under this theme, so whatever needs that colour
// is not drawn.
constexpr struct {
    const char* key;
    Color color;
} plusPalette[] = {
    {"text", {255, 255, 255}},         {"text_dark", {230, 230, 230}},       {"text_light", {255, 255, 255}},
    {"text_highlight", {208, 54, 52}}, {"background", {51, 73, 93}},         {"background_dark", {45, 58, 76}},
    {"navigation", {248, 74, 72}},     {"navigation_text", {255, 255, 255}}, {"separator", {35, 48, 66}},
    {"button", {43, 45, 48}},          {"button_text", {245, 245, 245}},     {"section", {220, 220, 220}},
    {"section_text", {100, 100, 100}},
};

// Design units. The constructor and `getThemeFloat` multiply by `QXDevice::baseScale`, so a caller
// that multiplies again scales twice.
constexpr float navigationBarHeight = 44;
constexpr float subNavigationBarHeight = 35;
constexpr float tableSectionHeight = 25;
constexpr float navigationButtonWidth = 50;
constexpr float menuCellHeight = 50;

std::string recordedTheme() {
    const QXDictionary* record = QXDictionary::createWithContentsOfWritableFileName(themeFile);
    // A missing file and an entry that is no string both end as the empty text, which
    // `getThemeColorKey` turns into "default".
    const auto* key = record ? kindCast<QXString>(record->objectForKey(themeEntry)) : nullptr;
    return key ? key->stdValue() : "";
}

void recordTheme(const std::string& key) {
    // The file is read first so that its other entries survive the rewrite.
    QXDictionary* record = QXDictionary::createWithContentsOfWritableFileName(themeFile);
    if (!record) {
        // Without a readable record, whatever stands under that name is moved out of the way
        // before a new one is written.
        FileUtils::setAside(FileUtils::getInstance()->getWritablePath() + themeFile);
        record = QXDictionary::Create();
    }
    record->setObject(themeEntry, QXString::create(key));
    record->writeToWritableFileName(themeFile, true);
}

}  // namespace

ZRCThemeManager::ZRCThemeManager()
    : navigationBarHeight_(navigationBarHeight * QXDevice::baseScale),
      subNavigationBarHeight_(subNavigationBarHeight * QXDevice::baseScale),
      tableSectionHeight_(tableSectionHeight * QXDevice::baseScale),
      navigationButtonWidth_(navigationButtonWidth * QXDevice::baseScale),
      menuCellHeight_(menuCellHeight * QXDevice::baseScale),
      palette_(QXDictionary::Create()) {
    // Only a scale above 0 is taken over; otherwise the initial 1 stays.
    if (const float stored = QXUserDefaults::Instance()->floatForKey(fontScaleKey); stored > 0) fontScale_ = stored;
    // Fixes the device id, which depends on the service code too.
    ZRCGlobal::Instance();
    // Neither call goes through `Instance()`, which matters because the instance is still being
    // built here.
    setThemeColor(getThemeColorKey());
}

QXColor* ZRCThemeManager::getColor(const std::string& key) {
    return kindCast<QXColor>(Instance()->palette_->objectForKey(key));
}

std::string ZRCThemeManager::getThemeColorKey() {
    const ZRCServiceCode code = ZRCGlobal::serviceCode();
    // These codes ignore both settings and file. Their key is still recorded by the constructor,
    // so a later run under a code in neither list starts with this theme.
    if (isAmong(code, plusThemeCodes)) return plusTheme;
    // The file is read only for a code in neither list. A listed code whose setting is empty gets
    // "default", not the recorded key.
    const std::string key =
        isAmong(code, ownThemeCodes) ? ZRCConfiguration::appSetting(code, "theme").asString() : recordedTheme();
    return key.empty() ? defaultTheme : key;
}

void ZRCThemeManager::setThemeColor(const std::string& key) {
    recordTheme(key);
    // A key without a palette leaves the colours as they are: going from the plus theme to
    // "default" keeps the plus colours, while a manager that starts with "default" has none.
    if (const QXDictionary* palette = getThemeColorInfo(key)) palette_->setDictionary(palette);
}

QXDictionary* ZRCThemeManager::getThemeColorInfo(const std::string& key) const {
    if (key != plusTheme) return nullptr;
    QXDictionary* palette = QXDictionary::Create();
    for (const auto& [colorKey, color] : plusPalette) palette->setObject(colorKey, ZRCColor::Create()->init(color));
    return palette;
}

QXFont* ZRCThemeManager::getDefaultFont() {
    // With the initial size 12 and a scale of 1.5 the font gets 18. The device scale is not
    // applied here.
    return QXFont::Create()->init(Instance()->getDefaultFontSize() * Instance()->getFontScale());
}

float ZRCThemeManager::getFontScale() const {
    // A scale of 0 counts as 1, so it cannot shrink the font to nothing.
    return fontScale_ == 0 ? 1 : fontScale_;
}

void ZRCThemeManager::setFontScale(float scale) {
    fontScale_ = scale;
    QXUserDefaults::Instance()->setFloatForKey(fontScaleKey, scale);
    QXUserDefaults::Instance()->synchronize();
}

float ZRCThemeManager::getThemeFloat(const std::string& name) const {
    if (name == "cell_menu_height") return menuCellHeight * QXDevice::baseScale;
    if (name == "section_height") return tableSectionHeight * QXDevice::baseScale;
    return 0;
}

}  // namespace service
