#pragma once

#include <string>

#include "platform/engine/base/RefMap.h"
#include "platform/engine/base/Value.h"
#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// One document of a reply.
class QXFBFSDocumentSnapshot : public QXObject {
    QX_CLASS(QXFBFSDocumentSnapshot, QXObject)

public:
    using Super::init;
    virtual QXFBFSDocumentSnapshot* init(const std::string& documentId, RefMap<Ref> data);

    const std::string& documentId() const { return documentId_; }
    /// Each field is a `QXFBFSValue` or a `QXFBFSValueGeoPoint`.
    const RefMap<Ref>& data() const { return data_; }
    /// The fields without the geo point.
    ValueMap plainValues() const;

private:
    std::string documentId_;
    RefMap<Ref> data_;
};

}  // namespace qorvex
