#pragma once

#include <rapidjson/error/error.h>
#include <rapidjson/fwd.h>

#include <string>

namespace engine {

/// Parses strict JSON in the one way in which the library outlives every text. The whole text counts, so a zero byte in
/// it is an error like any other. The result may nest to any depth, so whoever walks it sets a limit.
rapidjson::ParseResult parseJson(rapidjson::Document& document, const std::string& json);

}  // namespace engine
