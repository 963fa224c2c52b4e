/*
 * Checks the palette, the metrics and the font scale of the theme, and what of them outlasts a
 * launch. Tests that need another launch call restart(), after which the body runs again from its
 * top with restartCount() raised, so a branch on that count belongs to one launch. The palette in
 * use is remembered by name in theme.plist, which recorded() reads back.
 */
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXFont.h"
#include "service/core/ZRCConfiguration.h"
#include "service/core/ZRCUtils.h"
#include "service/core/theme/ZRCColor.h"
#include "service/core/theme/ZRCThemeManager.h"
#include "tests/support/FrameworkTest.h"

namespace service {
namespace {

/// No service is prepared yet.
class ThemeTest : public support::FrameworkTest {
protected:
    ThemeTest() { options.size = {640, 960}; }

    static ZRCThemeManager& theme() { return *ZRCThemeManager::Instance(); }

    static std::string recorded(const char* entry) {
        const QXDictionary* record = QXDictionary::createWithContentsOfWritableFileName("theme.plist");
        const auto* text = record ? kindCast<QXString>(record->objectForKey(entry)) : nullptr;
        return text ? text->stdValue() : "(none)";
    }
};

TEST_F(ThemeTest, TheServiceChoosesThePaletteAndALaterLaunchWithoutOneKeepsIt) {
    // The first launch writes a record with a foreign entry and lets the ladder service choose the
    // palette. The second prepares no service before it asks for colours, so the palette has to
    // come from that record.
    if (restartCount() == 0) {
        QXDictionary* earlier = QXDictionary::Create();
        earlier->setObject("other", QXString::create("kept"));
        earlier->writeToWritableFileName("theme.plist", true);
        ZRCConfiguration::Instance()->prepareService(ladderServiceCode);
        restart();
    }
    ASSERT_NE(ZRCThemeManager::getColor("navigation"), nullptr);
    EXPECT_EQ(ZRCThemeManager::getColor("navigation")->getColor4B(), (Color{248, 74, 72}));
    EXPECT_EQ(ZRCThemeManager::getColor("navigation_gradient_top"), nullptr);
    EXPECT_EQ(recorded("theme"), "zentrib_plus_service");
    EXPECT_EQ(recorded("other"), "kept");

    ZRCConfiguration::Instance()->prepareService(300);
    EXPECT_EQ(ZRCThemeManager::getThemeColorKey(), "default");
}

TEST_F(ThemeTest, WithoutAServiceOrARecordThereAreNoColours) {
    EXPECT_EQ(ZRCThemeManager::getColor("text"), nullptr);
    EXPECT_EQ(recorded("theme"), "default");
}

TEST_F(ThemeTest, MetricsAreScaledButTheFontIsNot) {
    EXPECT_EQ(theme().getNavigationBarHeight(), 88);
    EXPECT_EQ(ZRCThemeManager::getDefaultFont()->getFontSize(), 12);
    theme().setMenuCellHeight(1);
    EXPECT_EQ(theme().getThemeFloat("cell_menu_height"), 100);
    EXPECT_EQ(theme().getThemeFloat("height"), 0);
}

TEST_F(ThemeTest, OnlyAPositiveFontScaleOutlastsALaunch) {
    // The scale of 1.5 set in the first launch turns 12 into 18 in the second. The 0 set there
    // reads back as 1, so the third launch is at 12 again.
    const float sizeAtLaunch[] = {12, 18, 12};
    EXPECT_EQ(ZRCThemeManager::getDefaultFont()->getFontSize(), sizeAtLaunch[restartCount()]);
    // Ends the chain of restarts.
    if (restartCount() == 2) return;
    theme().setFontScale(restartCount() == 0 ? 1.5f : 0);
    EXPECT_EQ(theme().getFontScale(), restartCount() == 0 ? 1.5f : 1);
    restart();
}

TEST_F(ThemeTest, ColourTextsMayLeaveComponentsOut) {
    const std::pair<const char*, const char*> cases[] = {
        {"10,20,30,40", "10,20,30"},
        {",20,30", "0,20,30"},
        {",,30", "0,0,30"},
        {",20,", "0,20,0"},
        {",20,30,", "0,20,0"},
        {",10,20,30", "0,20,30"},
        {"10,20,", "10,20,0"},
        {"10", "10,0,0"},
        {"10,,30", "10,30,0"},
        {"abc", "0,0,0"},
        {"300,-5,1", "44,0,1"},
        {",", ""},
        {"", ""},
        {"default", ""},
    };
    for (const auto& [text, expected] : cases) {
        // A round trip through both classes, which have to agree. In "300,-5,1" the 300 wraps to
        // 300 - 256 = 44, while -5 becomes 0.
        EXPECT_EQ(ZRCColor::stringFromColor(ZRCColor::colorFromString(text)), expected) << text;
        EXPECT_EQ(ZRCUtils::stringFromColor(ZRCUtils::colorFromString(text)), expected) << text;
    }
    // A malformed text leaves the colour from the hex value: 0x1E, 0x90 and 0xFF are 30, 144 and
    // 255.
    EXPECT_EQ(ZRCColor::Create()->initWithHex(0x1E90FF)->init("malformed")->getColor4B(), (Color{30, 144, 255}));
}

}  // namespace
}  // namespace service
