/*
 * Keeps a shared record of which object owns which SQLite statement, so that a bare handle can be
 * finalised without leaving its owner a dangling pointer. Storing a handle records it, and both
 * ways of finalising remove the record first.
 */
#include "qorvex/runtime/database/QXStatement.h"

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>

#include "qorvex/foundation/text/QXStringUtils.h"

namespace qorvex {
namespace {

/// Which object owns which prepared statement, over the databases of all threads.
class Owners {
public:
    void add(sqlite3_stmt* statement, QXStatement* owner) {
        const std::lock_guard lock(mutex_);
        owners_[statement] = owner;
    }

    /// Null for a statement without an owner.
    QXStatement* remove(sqlite3_stmt* statement) {
        // Finding and erasing share one lock, so only one of two competing callers gets the owner.
        const std::lock_guard lock(mutex_);
        const auto entry = owners_.extract(statement);
        return entry ? entry.mapped() : nullptr;
    }

private:
    std::mutex mutex_;
    std::unordered_map<sqlite3_stmt*, QXStatement*> owners_;
};

}  // namespace

void QXStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    // Must come first: SQLite may reuse the address once it is freed, and a late removal could
    // erase a new statement's record.
    sharedInstance<Owners>()->remove(statement);
    sqlite3_finalize(statement);
}

void QXStatement::finalize(sqlite3_stmt* statement) {
    if (QXStatement* owner = sharedInstance<Owners>()->remove(statement)) return owner->close();
    sqlite3_finalize(statement);
}

void QXStatement::setStatement(sqlite3_stmt* statement) {
    // Resetting to the same handle would finalise it while it is still stored.
    if (statement == statement_.get()) return;
    statement_.reset(statement);
    if (statement) sharedInstance<Owners>()->add(statement, this);
}

// Bound values survive a reset.
void QXStatement::reset() {
    if (statement_) sqlite3_reset(statement_.get());
}

std::string QXStatement::getDescription() const {
    return QXStringUtils::format("%s %ld hit(s) for query %s", Super::getDescription().c_str(), useCount_,
                                 query_.c_str());
}

}  // namespace qorvex
