#pragma once

#include "qorvex/foundation/records/QXModel.h"
#include "service/Namespace.h"

namespace service {

/// One choice of a selection sheet: its title, and the object that it stands for.
class ZRCSelectActivityActionData : public QXModel {
    QX_RECORD(ZRCSelectActivityActionData, QXModel)

public:
    QX_FIELD(Title, "title")

    virtual QXObject* getObject() const { return object_; }
    virtual void setObject(QXObject* object) { object_ = object; }

private:
    RefPtr<QXObject> object_;
};

}  // namespace service
