#pragma once

#include <stdexcept>
#include <string>

#include "platform/engine/app/HostServices.h"

namespace desktop {

/// The settings name a community server in part, or by a URI that could ask for less than a verified TLS connection
/// or is not of its form: the game does not start, rather than keep the player's sets where nobody else sees them or
/// talk to a server that it checks less.
class SettingsRefused : public std::runtime_error {
public:
    enum class Kind { incomplete, malformed, weaker };

    /// The kind as the Java half names it ("INCOMPLETE", "MALFORMED" or "WEAKER"), and its line, which says what to
    /// change.
    SettingsRefused(const std::string& kind, const std::string& line);

    Kind kind() const { return kind_; }

    /// The same in the device's language, for a dialog.
    engine::DialogRequest notice() const;

private:
    Kind kind_;
};

}  // namespace desktop
