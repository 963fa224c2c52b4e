#pragma once

#include <rapidjson/error/error.h>
#include <rapidjson/fwd.h>

#include <string>

namespace engine {

/// Parses strict JSON, up to its first zero byte, in the one way in which the library outlives every text. The result
/// may nest to any depth, so whoever walks it sets a limit.
rapidjson::ParseResult parseJson(rapidjson::Document& document, const std::string& json);

}  // namespace engine
