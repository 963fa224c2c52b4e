/*
 * Keeps two facts for the whole process: the current delegate and the device's language. The
 * delegate is an atomic pointer, set on construction and cleared on destruction. The language is a
 * short code behind a mutex, and its number is looked up from that code at each call.
 */
#include "platform/engine/app/Application.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

constexpr std::string_view defaultLanguageCode = "en";

// English has no entry, because it is the answer when the search finds nothing. Norwegian has
// three codes.
constexpr std::pair<std::string_view, Language> languages[] = {
    {"zh", Language::Chinese},   {"fr", Language::French},    {"it", Language::Italian},    {"de", Language::German},
    {"es", Language::Spanish},   {"nl", Language::Dutch},     {"ru", Language::Russian},    {"ko", Language::Korean},
    {"ja", Language::Japanese},  {"hu", Language::Hungarian}, {"pt", Language::Portuguese}, {"ar", Language::Arabic},
    {"nb", Language::Norwegian}, {"nn", Language::Norwegian}, {"no", Language::Norwegian},  {"pl", Language::Polish},
    {"tr", Language::Turkish},   {"uk", Language::Ukrainian}, {"ro", Language::Romanian},
};

std::atomic<Application*> current{nullptr};

std::mutex languageMutex;
std::string languageCode(defaultLanguageCode);

}  // namespace

Application* Application::getInstance() {
    return current;
}

Application::Application() {
    current = this;
}

Application::~Application() {
    // A successor is made before its predecessor goes, and has to stay current.
    Application* self = this;
    // Clears the pointer only where it still names this object: with A made and then B, the end of
    // A leaves B current.
    current.compare_exchange_strong(self, nullptr);
}

std::string Application::getCurrentLanguageCode() {
    const std::lock_guard lock(languageMutex);
    return languageCode;
}

Language Application::getCurrentLanguage() {
    const std::string currentCode = getCurrentLanguageCode();
    for (const auto& [code, language] : languages) {
        if (code == currentCode) return language;
    }
    return Language::English;
}

void Application::setCurrentLanguageCode(std::string_view locale) {
    // "pt_BR.UTF-8" gives "pt"; a name without a separator is kept whole.
    std::string code(locale.substr(0, locale.find_first_of("_-.@")));
    for (char& letter : code) {
        // Changes ASCII letters alone, whatever the C locale is.
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    // "C" and "POSIX" name no language.
    const bool isLanguage = code.size() == 2 || code.size() == 3;
    const std::lock_guard lock(languageMutex);
    // A name of any other length, the empty one included, goes back to the default and does not
    // keep the earlier language.
    languageCode = isLanguage ? code : defaultLanguageCode;
}

}  // namespace engine
