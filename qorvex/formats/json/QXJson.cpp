#include "qorvex/formats/json/QXJson.h"

#include <json/reader.h>

#include "qorvex/formats/json/JSONContainerText.h"
#include "qorvex/formats/json/JSONUtils.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {
namespace {

/// Null for a scalar.
Ref* containerFrom(const Json::Value& json);

/// `isInt()` alone would also take 1.0.
bool isWrittenAsInt(const Json::Value& json) {
    return json.type() != Json::realValue && json.isInt();
}

Ref* elementFrom(const Json::Value& json) {
    if (json.isNull()) return QXNull::null();
    if (json.isBool()) return QXNumber::createWithBool(json.asBool());
    if (json.isString()) return QXString::create(json.asString());
    if (isWrittenAsInt(json)) return QXNumber::createWithInt(json.asInt());
    if (json.isNumeric()) return QXNumber::createWithDouble(json.asDouble());
    return containerFrom(json);
}

Ref* memberFrom(const Json::Value& json) {
    if (json.isNull()) return QXNull::null();
    if (json.isBool()) return QXValue::Create()->init(json.asBool());
    if (json.isString()) return QXValue::Create()->init(json.asString());
    if (isWrittenAsInt(json)) return QXValue::Create()->init(json.asInt());
    if (json.isNumeric()) return QXValue::Create()->init(json.asDouble());
    return containerFrom(json);
}

Ref* containerFrom(const Json::Value& json) {
    if (json.isArray()) {
        auto* array = QXArray::create();
        for (const Json::Value& element : json) array->addObject(elementFrom(element));
        return array;
    }
    if (json.isObject()) {
        auto* dictionary = QXDictionary::Create();
        for (auto member = json.begin(); member != json.end(); ++member) {
            dictionary->setObject(member.name(), memberFrom(*member));
        }
        return dictionary;
    }
    return nullptr;
}

JSONContainerText::Item itemOf(const Ref* object);

JSONContainerText textOf(const QXDictionary& dictionary) {
    auto text = JSONContainerText::object();
    for (const DictElement& entry : dictionary) text.addMember(dictionary.textOfKey(entry), itemOf(entry.object));
    return text;
}

JSONContainerText textOf(const QXArray& array) {
    auto text = JSONContainerText::array();
    for (const Ref* element : array) text.addElement(itemOf(element));
    return text;
}

JSONContainerText::Item itemOf(const Ref* object) {
    if (const auto* value = kindCast<QXValue>(object)) {
        if (value->getType() == QXValue::Type::String) return JSONContainerText::quoted(value->asString());
        return JSONContainerText::unquoted(value->asString());
    }
    if (const auto* string = kindCast<QXString>(object)) return JSONContainerText::quoted(string->stdValue());
    if (const auto* number = kindCast<QXNumber>(object)) return JSONContainerText::unquoted(number->charValue());
    if (const auto* array = kindCast<QXArray>(object)) return textOf(*array).nested();
    if (const auto* dictionary = kindCast<QXDictionary>(object)) return textOf(*dictionary).nested();
    return std::nullopt;
}

}  // namespace

Ref* QXJson::objectFromString(const std::string& text, unsigned long /*options*/, QXError** /*error*/) {
    Json::Value root;
    try {
        if (!Json::Reader().parse(text, root, /*collectComments=*/false)) return nullptr;
    } catch (const Json::Exception&) {
        return nullptr;  // The reader throws beyond 1000 levels of nesting.
    }
    return containerFrom(root);
}

std::string QXJson::stringFromJsonObject(const Ref* object, unsigned long /*options*/, QXError** /*error*/) {
    if (const auto* dictionary = kindCast<QXDictionary>(object)) return stringFromParamsDictionary(dictionary);
    return stringFromParamsArray(kindCast<QXArray>(object));
}

std::string QXJson::stringFromParamsDictionary(const QXDictionary* dictionary) {
    return dictionary ? textOf(*dictionary).topLevel() : "";
}

std::string QXJson::stringFromParamsArray(const QXArray* array) {
    return array ? textOf(*array).topLevel() : "";
}

Value QXJson::valueFromString(const std::string& text) {
    return JSONUtils::getInstance()->valueFromString(text);
}

std::string QXJson::stringFromJsonValueMap(const ValueMap& map) {
    return JSONUtils::getInstance()->JSONStringFromDictionary(map);
}

std::string QXJson::stringFromJsonValueVector(const ValueVector& vector) {
    return JSONUtils::getInstance()->JSONStringFromArray(vector);
}

std::string QXJson::stringFromJsonValue(const Value& value) {
    return JSONUtils::getInstance()->JSONStringFromValue(value);
}

}  // namespace qorvex
