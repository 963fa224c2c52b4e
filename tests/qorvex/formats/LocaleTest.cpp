/*
 * Checks how localized texts are found for a language, how the lines of a table are read, and how
 * countries are looked up by code. The tests for reading lines write a table of their own and add
 * its folder to the search path; the others rely on the bundled data. A locale keeps the table it
 * has read until its cache is purged, so the order of writing, looking up and purging matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/formats/locale/QXCountries.h"
#include "qorvex/formats/locale/QXLocale.h"
#include "qorvex/formats/locale/QXLocaleString.h"
#include "qorvex/foundation/records/QXCountryData.h"
#include "tests/support/EngineTest.h"

namespace qorvex {
namespace {

class LocaleTest : public support::EngineTest {
protected:
    // Puts the text where a locale looks for it: "xx" is written to xx.locale/Localized below the
    // data directory. ASSERT_TRUE leaves just this helper, so after a failed write the calling
    // test still goes on.
    void writeTable(const std::string& language, const std::string& text) {
        const auto folder = dataDirectory() / (language + ".locale");
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(FileUtils::replaceFile(folder / "Localized", text));
        FileUtils::getInstance()->addSearchPath(dataDirectory());
    }

    static std::string doneTitle() { return QXLocale::availableBundleLocale()->localizedStringForKey("BUTTON_DONE"); }
};

TEST_F(LocaleTest, ALanguageWithoutATableStaysEnglishWhileButtonTitlesFollowTheDevice) {
    setLanguage("fr");
    EXPECT_EQ(doneTitle(), "Done");
    // The current locale stays with the device language and has no fallback: without a French
    // table the answer is empty, while the bundle locale answers in English.
    EXPECT_EQ(QXLocale::currentLocale()->localizedStringForKey("BUTTON_DONE"), "");
    EXPECT_EQ(QXLocaleString::Instance()->buttonBack(), "Back");

    // The bundle locale settled on English at the first lookup and keeps it when the device
    // changes, but the button titles switch at once.
    setLanguage("ko");
    EXPECT_EQ(doneTitle(), "Done");
    EXPECT_EQ(QXLocaleString::Instance()->buttonBack(), "뒤로");
}

TEST_F(LocaleTest, AKoreanDeviceGetsTheKoreanTable) {
    // Needs a fresh start: had the locale chosen in the previous test carried over, this would
    // still be "Done".
    setLanguage("ko");
    EXPECT_EQ(doneTitle(), "확인");
}

TEST_F(LocaleTest, LinesAreReadLeniently) {
    writeTable("xx",
               "\"PLAIN\" = \"a = b\";\n"
               "\"PLAIN\" = \"second\";\n"
               "\"TIGHT\"=\"x\";\n"
               "\tBARE = word;; \n"
               "HELLO=x\n"
               "=\n"
               "no entry\n"
               "\"LINK\" = \"http://example.com\";\n"
               "\"NOTE\" = \"x\"; /* note */\n"
               "\"LINES\" = \"a\\nb\\\\n\\t\";\n"
               "\"CR\" = \"x\";\r\n"
               "LAST = word");
    const std::pair<const char*, const char*> entries[] = {
        {"PLAIN", "a = b"}, {"plain", ""}, {"TIGHT", "x"},           {"BARE", "word"}, {"HELL", "x"},
        {"LINK", ""},       {"NOTE", ""},  {"LINES", "a\nb\\\n\\t"}, {"CR", "x\";\r"}, {"LAST", "wor"},
    };
    auto* locale = QXLocale::localeWithLocaleIdentifier("xx");
    for (const auto& [key, value] : entries) EXPECT_EQ(locale->localizedStringForKey(key), value) << key;

    writeTable("xx", "PLAIN = new\n");
    // The raw text is read from the file again, while lookups go on using the cached table until
    // it is purged.
    EXPECT_EQ(locale->localizedRawString(), "PLAIN = new");
    EXPECT_EQ(locale->localizedStringForKey("PLAIN"), "a = b");
    locale->purgeLocalizedStringCached();
    EXPECT_EQ(locale->localizedStringForKey("PLAIN"), "new");
}

TEST_F(LocaleTest, TheBundledTablesHaveTheSameKeysAndLoseNoLine) {
    // Stricter than the reader: quotes, blanks around the equals sign, a non-empty value and the
    // semicolon are required.
    const std::regex entry(R"re("([^"=]+)" = "(.+)";)re");
    std::map<std::string, std::set<std::string>> keys;
    for (const char* language : {"en", "ko"}) {
        auto* locale = QXLocale::localeWithLocaleIdentifier(language);
        std::istringstream lines(locale->localizedRawString());
        for (std::string line; std::getline(lines, line);) {
            if (line.empty() || line.starts_with("//") || line.starts_with("/*")) continue;
            std::smatch match;
            ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
            EXPECT_TRUE(keys[language].insert(match[1]).second) << line;
            // A bundled value containing // would pass the pattern but come back empty, as LINK
            // does above, and so fail here.
            EXPECT_EQ(locale->localizedStringForKey(match.str(1)),
                      std::regex_replace(match.str(2), std::regex(R"(\\n)"), "\n"));
        }
    }
    EXPECT_EQ(keys["en"], keys["ko"]);
}

TEST(QXCountriesTest, CodesMatchInAnyCaseButNotByHashAlone) {
    const QXCountries& countries = *QXCountries::Instance();
    QXCountryData* korea = countries.getCountryData("kR");
    ASSERT_TRUE(korea);
    EXPECT_EQ(korea->getNative(), Value("대한민국"));
    EXPECT_THAT(korea->getLanguageCodes(), testing::ElementsAre(Value("ko")));
    // An unknown or empty code gives null, and so does FR, a real country code that the list of
    // three does not hold.
    for (const char* code : {"4R", "", "FR"}) EXPECT_EQ(countries.getCountryData(code), nullptr) << code;

    std::vector<std::string> phones;
    for (const auto& country : countries.getCountryDataList()) phones.push_back(country->getPhone().asString());
    EXPECT_THAT(phones, testing::ElementsAre("1", "82", "81"));
}

}  // namespace
}  // namespace qorvex
