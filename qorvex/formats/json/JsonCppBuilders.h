#pragma once

#include <json/value.h>

namespace qorvex {

class QXArray;
class QXDictionary;
class QXNumber;
class QXString;
class QXValue;

/// Framework objects as jsoncpp values. A null pointer, and a container with nothing to convert, give JSON's null.
Json::Value jsonValueFromArray(const QXArray* array);
Json::Value jsonValueFromDictionary(const QXDictionary* dictionary);
Json::Value jsonValueFromString(const QXString* string);
/// Always a string, whatever the box holds.
Json::Value jsonValueFromValue(const QXValue* value);
/// Always a real, with a float's precision.
Json::Value jsonValueFromNumber(const QXNumber* number);

}  // namespace qorvex
