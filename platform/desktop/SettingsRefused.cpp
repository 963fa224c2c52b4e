/*
 * Carries a refusal of the settings from its name in text to a dialog. The constructor keeps the
 * given line as `what()` and turns the name into a `Kind`, from which `notice` later picks the
 * text in the language of that moment.
 */
#include "platform/desktop/SettingsRefused.h"

#include <array>
#include <utility>

#include "platform/desktop/HostTexts.h"

namespace desktop {

namespace {

// The names are compared exactly, case included, and must match what the Java half sends.
constexpr std::array<std::pair<const char*, SettingsRefused::Kind>, 3> kinds{{
    {"INCOMPLETE", SettingsRefused::Kind::incomplete},
    {"MALFORMED", SettingsRefused::Kind::malformed},
    {"WEAKER", SettingsRefused::Kind::weaker},
}};

SettingsRefused::Kind kindNamed(const std::string& name) {
    for (const auto& [kindName, kind] : kinds) {
        if (name == kindName) return kind;
    }
    // A kind of a later Java half is still a refusal.
    return SettingsRefused::Kind::malformed;
}

}  // namespace

SettingsRefused::SettingsRefused(const std::string& kind, const std::string& line)
    : std::runtime_error(line), kind_(kindNamed(kind)) {}

engine::DialogRequest SettingsRefused::notice() const {
    const HostTexts& texts = HostTexts::current();
    // Stands for `incomplete`; a new kind without a line of its own below would show this text
    // too.
    const std::string* message = &texts.settingsIncomplete;
    if (kind_ == Kind::malformed) message = &texts.settingsMalformed;
    if (kind_ == Kind::weaker) message = &texts.settingsWeaker;
    return {texts.settingsRefusedTitle, *message, {texts.ok}, {}};
}

}  // namespace desktop
