#include "qorvex/formats/json/RapidJSONBuilders.h"

#include <rapidjson/document.h>

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXNumber.h"

namespace qorvex {
namespace {

rapidjson::Value copyOf(const std::string& text, rapidjson::Document& document) {
    return {text.data(), static_cast<rapidjson::SizeType>(text.size()), document.GetAllocator()};
}

/// Null for an object that is passed over.
std::unique_ptr<rapidjson::Value> jsonValueFromObject(const Ref* object, rapidjson::Document* document) {
    if (const auto* string = kindCast<QXString>(object)) return jsonValueFromString(string, document);
    if (const auto* array = kindCast<QXArray>(object)) return jsonValueFromArray(array, document);
    if (const auto* dictionary = kindCast<QXDictionary>(object)) return jsonValueFromDictionary(dictionary, document);
    return jsonValueFromBool(kindCast<QXNumber>(object), document);
}

}  // namespace

std::unique_ptr<rapidjson::Value> jsonValueFromArray(const QXArray* array, rapidjson::Document* document) {
    if (!array || !document) return nullptr;
    auto json = std::make_unique<rapidjson::Value>(rapidjson::kArrayType);
    for (const Ref* element : *array) {
        if (const auto value = jsonValueFromObject(element, document)) json->PushBack(*value, document->GetAllocator());
    }
    return json;
}

std::unique_ptr<rapidjson::Value> jsonValueFromDictionary(const QXDictionary* dictionary,
                                                          rapidjson::Document* document) {
    if (!dictionary || !document) return nullptr;
    auto json = std::make_unique<rapidjson::Value>(rapidjson::kObjectType);
    for (const DictElement& entry : *dictionary) {
        if (const auto value = jsonValueFromObject(entry.object, document)) {
            json->AddMember(copyOf(entry.stringKey, *document), *value, document->GetAllocator());
        }
    }
    return json;
}

std::unique_ptr<rapidjson::Value> jsonValueFromString(const QXString* string, rapidjson::Document* document) {
    if (!string || !document) return nullptr;
    return std::make_unique<rapidjson::Value>(copyOf(string->stdValue(), *document));
}

std::unique_ptr<rapidjson::Value> jsonValueFromBool(const QXNumber* number, rapidjson::Document* document) {
    if (!number || !document) return nullptr;
    return std::make_unique<rapidjson::Value>(number->boolValue());
}

bool isString(const Ref* object) {
    return isKindOf<QXString>(object);
}

}  // namespace qorvex
