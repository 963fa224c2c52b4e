#include "qorvex/firebase/firestore/QXFBFSDocumentSnapshot.h"

#include "qorvex/firebase/firestore/QXFBFSValue.h"

namespace qorvex {

QXFBFSDocumentSnapshot* QXFBFSDocumentSnapshot::init(const std::string& documentId, RefMap<Ref> data) {
    documentId_ = documentId;
    data_ = std::move(data);
    return this;
}

ValueMap QXFBFSDocumentSnapshot::plainValues() const {
    ValueMap values;
    for (const auto& [name, field] : data_) {
        if (const auto* value = kindCast<QXFBFSValue>(field.get())) values[name] = value->getValue();
    }
    return values;
}

}  // namespace qorvex
