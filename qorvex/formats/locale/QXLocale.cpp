#include "qorvex/formats/locale/QXLocale.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/app/Application.h"
#include "platform/engine/base/MissingName.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/QXConfiguration.h"
#include "qorvex/foundation/text/QXStringUtils.h"

namespace qorvex {
namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view quote = "\"";

std::string tableFileName(const std::string& identifier) {
    return identifier + ".locale/Localized";
}

std::string bundleLanguage() {
    std::string code = Application::getCurrentLanguageCode();
    if (!FileUtils::getInstance()->fullPathForFilename(tableFileName(code)).empty()) return code;
    return QXConfiguration::Instance()->getValue(QXConfiguration::defaultLanguageKey).asString();
}

std::string_view withoutLeading(std::string_view characters, std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view withoutTrailing(std::string_view characters, std::string_view text) {
    const size_t last = text.find_last_not_of(characters);
    return last == std::string_view::npos ? "" : text.substr(0, last + 1);
}

std::string_view trimmed(std::string_view characters, std::string_view text) {
    return withoutTrailing(characters, withoutLeading(characters, text));
}

bool isComment(std::string_view line) {
    return line.find("//") != std::string_view::npos || line.find("/*") != std::string_view::npos;
}

/// The character in front of the equals sign is taken to be a blank or the closing quote.
std::string keyOf(std::string_view line, size_t equals) {
    return std::string(trimmed(quote, trimmed(blanks, equals == 0 ? line : line.substr(0, equals - 1))));
}

std::string valueOf(std::string_view line, size_t equals) {
    const std::string_view value = trimmed(quote, withoutTrailing(";", trimmed(blanks, line.substr(equals + 1))));
    return QXStringUtils::replace(std::string(value), "\\n", "\n");
}

}  // namespace

QXLocale* QXLocale::localeWithLocaleIdentifier(const std::string& identifier) {
    return Create()->init(identifier);
}

QXLocale* QXLocale::availableBundleLocale() {
    static QXLocale* const locale = New()->init(bundleLanguage());
    return locale;
}

QXLocale* QXLocale::systemLocale() {
    static QXLocale* const locale = New()->init(Application::getCurrentLanguageCode());
    return locale;
}

QXLocale* QXLocale::currentLocale() {
    static QXLocale* const locale = New()->init(Application::getCurrentLanguageCode());
    return locale;
}

QXLocale* QXLocale::autoupdatingCurrentLocale() {
    static QXLocale* const locale = New()->init(Application::getCurrentLanguageCode());
    return locale;
}

QXLocale* QXLocale::init(const std::string& identifier) {
    identifier_ = identifier;
    table_.clear();
    return this;
}

std::string QXLocale::localizedStringForKey(std::string_view key) {
    if (table_.empty()) loadTable();
    const auto found = table_.find(key);
    return found != table_.end() ? found->second : "";
}

std::string QXLocale::localizedRawString() const {
    std::string text = FileUtils::getInstance()->readFile(tableFileName(identifier_)).value_or("");
    if (!text.empty()) text.pop_back();
    return text;
}

void QXLocale::purgeLocalizedStringCached() {
    table_.clear();
}

void QXLocale::loadTable() {
    std::istringstream lines(localizedRawString());
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && !isComment(line)) table_.emplace(keyOf(line, equals), valueOf(line, equals));
    }
}

std::string localized(std::string_view key) {
    std::string text = QXLocale::availableBundleLocale()->localizedStringForKey(key);
    if (text.empty()) reportMissing("text", key);
    return text;
}

}  // namespace qorvex
