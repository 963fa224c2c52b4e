#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"
#include "service/Namespace.h"

namespace service {

/// The title of a segment, and the object that it stands for.
class ZRCSegmentedData : public QXObject {
    QX_CLASS(ZRCSegmentedData, QXObject)

public:
    using Super::init;
    virtual ZRCSegmentedData* init(const std::string& title, Ref* object) {
        title_ = title;
        setObject(object);
        return this;
    }

    virtual std::string getTitle() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }
    virtual Ref* getObject() const { return object_; }
    virtual void setObject(Ref* object) { object_ = object; }

private:
    std::string title_;
    RefPtr<Ref> object_;
};

}  // namespace service
