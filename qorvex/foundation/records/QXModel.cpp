#include "qorvex/foundation/records/QXModel.h"

#include "qorvex/formats/json/QXJson.h"

namespace qorvex {

QXModel* QXModel::init(const std::string& json) {
    init(QXJson::valueFromString(json).asMap());
    return this;
}

QXModel* QXModel::init(const ValueMap& data) {
    QXModel::setDatas(data);
    dataDidLoad();
    return this;
}

void QXModel::setDatas(const ValueMap& data) {
    // Copied first, because the map may be one of the record's own entries.
    if (&data != &datas_) datas_ = ValueMap(data);
}

std::string QXModel::getDescription() const {
    return Value(datas_).getDescription();
}

}  // namespace qorvex
