#include "service/core/records/ZRCData.h"

#include "qorvex/formats/json/QXJson.h"

namespace service {

ZRCData* ZRCData::init(const std::string& json) {
    init(QXJson::valueFromString(json).asMap());
    return this;
}

ZRCData* ZRCData::init(const ValueMap& data) {
    ZRCData::setDatas(data);
    dataDidLoad();
    return this;
}

void ZRCData::setDatas(const ValueMap& data) {
    // Copied first, because the map may be one of the record's own entries.
    if (&data != &datas_) datas_ = ValueMap(data);
}

std::string ZRCData::getDescription() const {
    return Value(datas_).getDescription();
}

}  // namespace service
