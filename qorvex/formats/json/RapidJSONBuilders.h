#pragma once

#include <rapidjson/fwd.h>

#include <memory>

#include "platform/engine/base/Ref.h"

namespace qorvex {

class QXArray;
class QXDictionary;
class QXNumber;
class QXString;

/// Framework objects as RapidJSON values. Every text is copied into `document`, so a result lasts as long as that
/// does. Null when either argument is null.
///
/// Containers keep their strings, containers and numbers, and every number becomes its `boolValue()`. Integer keys all
/// become the empty name.
std::unique_ptr<rapidjson::Value> jsonValueFromArray(const QXArray* array, rapidjson::Document* document);
std::unique_ptr<rapidjson::Value> jsonValueFromDictionary(const QXDictionary* dictionary,
                                                          rapidjson::Document* document);
std::unique_ptr<rapidjson::Value> jsonValueFromString(const QXString* string, rapidjson::Document* document);
std::unique_ptr<rapidjson::Value> jsonValueFromBool(const QXNumber* number, rapidjson::Document* document);

/// Whether the object is a `QXString`.
bool isString(const engine::Ref* object);

}  // namespace qorvex
