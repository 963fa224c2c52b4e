#pragma once

#include <utility>

#include "platform/engine/base/RefVector.h"
#include "qorvex/firebase/firestore/QXFBFSDocumentSnapshot.h"

namespace qorvex {

/// The documents of one reply, in its order.
class QXFBFSQuerySnapshot : public QXObject {
    QX_CLASS(QXFBFSQuerySnapshot, QXObject)

public:
    using Super::init;
    virtual QXFBFSQuerySnapshot* init(RefVector<QXFBFSDocumentSnapshot> documents) {
        documents_ = std::move(documents);
        return this;
    }

    const RefVector<QXFBFSDocumentSnapshot>& documents() const { return documents_; }

private:
    RefVector<QXFBFSDocumentSnapshot> documents_;
};

}  // namespace qorvex
