#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// A segment's title, with an object that the screen gets back when the segment is selected.
class QVSegmentedData : public QXObject {
    QX_CLASS(QVSegmentedData, QXObject)

public:
    using Super::init;
    virtual QVSegmentedData* init(const std::string& title, Ref* object);

    virtual std::string getTitle() const { return title_; }
    virtual void setTitle(const std::string& title) { title_ = title; }

    virtual Ref* getObject() const { return object_; }
    virtual void setObject(Ref* object) { object_ = object; }

private:
    std::string title_;
    RefPtr<Ref> object_;
};

}  // namespace qorvex
