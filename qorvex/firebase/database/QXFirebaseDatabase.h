#pragma once

#include "qorvex/foundation/QXObject.h"

namespace firebase::database {
class Database;
}

namespace qorvex {

/// Keeps the realtime database.
class QXFirebaseDatabase : public QXObject {
    QX_KIND(QXFirebaseDatabase, QXObject)
    QX_SINGLETON(QXFirebaseDatabase)

public:
    /// For when `QXFirebase` has an app.
    void prepareDatabase();
    bool canUseDatabase() const { return database_ != nullptr; }

    /// A developer's self-test, which blocks the caller and reports to the debug log: 0 reads while offline, 1 leaves a
    /// value listener, 2 and 4 check a child listener, 5 simple values and 10 a transaction. It writes only under the
    /// two root children of the settings, and does nothing without a database.
    void test(int type);

private:
    firebase::database::Database* database_ = nullptr;
};

}  // namespace qorvex
