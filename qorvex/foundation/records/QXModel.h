#pragma once

#include <string>

#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/records/RecordField.h"

namespace qorvex {

/// A record over one map of values. A subclass opens with `QX_RECORD` and names its keys with `QX_FIELD`.
class QXModel : public QXObject {
    QX_CLASS(QXModel, QXObject)

public:
    using Super::init;
    /// Anything but a JSON object gives an empty record.
    virtual QXModel* init(const std::string& json);
    virtual QXModel* init(const ValueMap& data);
    /// Called once by each `init`, with the data in place.
    virtual void dataDidLoad() {}

    virtual ValueMap& getDatas() { return datas_; }
    /// Does not call `dataDidLoad()`.
    virtual void setDatas(const ValueMap& data);

    /// Always empty: a record is not written back as JSON.
    std::string getDataJsonString() const { return {}; }
    std::string getDescription() const override;

private:
    ValueMap datas_;
};

}  // namespace qorvex
