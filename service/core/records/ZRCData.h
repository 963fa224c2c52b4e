#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/records/RecordField.h"
#include "service/Namespace.h"

namespace service {

/// A JSON object of a web service. A subclass opens with `QX_RECORD` and names its keys with `QX_FIELD`.
/// Values keep the type that they were sent with.
class ZRCData : public QXObject {
    QX_CLASS(ZRCData, QXObject)

public:
    using Super::init;
    /// Ends in the other `init`. Anything but a JSON object gives an empty record.
    virtual ZRCData* init(const std::string& json);
    virtual ZRCData* init(const ValueMap& data);
    /// Called once by each `init`, with the data in place.
    virtual ZRCData* dataDidLoad() { return this; }

    virtual ValueMap& getDatas() { return datas_; }
    /// Does not call `dataDidLoad()`.
    virtual void setDatas(const ValueMap& data);

    /// Always empty: a record is not written back as JSON.
    std::string getDataJsonString() const { return {}; }
    std::string getDescription() const override;

private:
    ValueMap datas_;
};

}  // namespace service
