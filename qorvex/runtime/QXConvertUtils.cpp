#include "qorvex/runtime/QXConvertUtils.h"

#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXValue.h"

namespace qorvex {
namespace {

QXDictionary* dictionaryFromRecord(const ValueMap& record) {
    auto* dictionary = QXDictionary::Create();
    for (const auto& [key, value] : record) dictionary->setObject(key, QXValue::Create()->init(value));
    return dictionary;
}

ValueMap recordFromDictionary(const QXDictionary& dictionary) {
    ValueMap record;
    for (const DictElement& entry : dictionary) {
        if (auto* text = kindCast<QXString>(entry.object.get())) record[entry.stringKey] = Value(text->charValue());
    }
    return record;
}

}  // namespace

bool QXConvertUtils::writeToWritable(const ValueVector& records, const std::string& fileName, bool atomically) {
    auto* list = QXArray::create();
    for (const Value& record : records) list->addObject(dictionaryFromRecord(record.asMap()));
    return list->writeToWritableFileName(QXString::create(fileName), atomically);
}

ValueVector QXConvertUtils::createWithContentsOfWritable(const std::string& fileName) {
    ValueVector records;
    QXArray* list = QXArray::createWithContentsOfWritableFileName(QXString::create(fileName));
    if (!list) return records;
    for (Ref* element : *list) {
        if (auto* dictionary = kindCast<QXDictionary>(element)) records.emplace_back(recordFromDictionary(*dictionary));
    }
    return records;
}

}  // namespace qorvex
