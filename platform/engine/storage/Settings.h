#pragma once

#include <string>
#include <string_view>

#include "platform/engine/base/Value.h"

namespace engine {

/// Hosts, ids and keys that differ between installations: the user's JSON settings file laid over the bundle's
/// settings.json. A path names nested members with dots, as in "store.web_host". Any thread may use it.
class Settings {
public:
    /// None when there is no such setting.
    static Value get(std::string_view path);
    /// "" when there is no such setting.
    static std::string text(std::string_view path);

    /// Changes a setting in memory, until `reset()`.
    static void set(std::string_view path, Value value);

    /// Lays a file over the current settings: objects merge, anything else replaces. Gives false, with nothing changed
    /// and one line in `error`, unless the file holds a JSON object.
    static bool loadFile(const std::string& file, std::string& error);

    /// Goes back to the bundle's defaults.
    static void reset();
};

}  // namespace engine
