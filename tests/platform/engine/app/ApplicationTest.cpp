/*
 * Checks two pieces of state that Application keeps for the whole process. The language is set
 * from a locale string and read back both as a code and as a number, and the current instance
 * follows the building and destruction of delegates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/app/Application.h"

namespace engine {
namespace {

TEST(ApplicationTest, TheLanguageCodeAndNumberAgree) {
    const struct {
        // Case, region and encoding do not matter: "ZH-Hant" gives "zh". Number 0 is shared, since
        // "sv" keeps its own code but has the number of "en".
        const char* locale;
        const char* code;
        int number;
    } cases[] = {{"ko_KR.UTF-8", "ko", 8}, {"ZH-Hant", "zh", 1}, {"ro", "ro", 17},
                 {"sv_SE", "sv", 0},       {"C.UTF-8", "en", 0}, {"", "en", 0}};
    for (const auto& [locale, code, number] : cases) {
        Application::setCurrentLanguageCode(locale);
        EXPECT_EQ(Application::getCurrentLanguageCode(), code);
        EXPECT_EQ(static_cast<int>(Application::getCurrentLanguage()), number) << locale;
    }
}

TEST(ApplicationTest, ADelegateStaysCurrentWhenTheOneItReplacedGoes) {
    struct Delegate : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    auto delegate = std::make_unique<Delegate>();
    // The new delegate is built before the old one is destroyed, so the old destructor runs while
    // another is current and must not clear it.
    delegate = std::make_unique<Delegate>();
    EXPECT_EQ(Application::getInstance(), delegate.get());
    delegate.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace engine
