/*
 * Steps a prepared SQLite statement row by row and converts the columns of the current row into
 * plain values and objects. The set keeps its statement alive but refers to its database weakly,
 * and closing gives up both. Column reads reach SQLite through the handle, which is null after
 * closing, so late reads give empty values. Reads by name first turn the name into an index
 * through a map that is built once.
 */
#include "qorvex/runtime/database/QXResultSet.h"

#include <sqlite3.h>

#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/database/BusyRetry.h"
#include "qorvex/runtime/database/QXDatabase.h"
#include "qorvex/runtime/database/QXStatement.h"

namespace qorvex {

// A set needs its statement before the first step, since next() on a set without one closes it at
// once.
QXResultSet* QXResultSet::createWithStatementUsingParentDatabase(QXStatement* statement, QXDatabase* database) {
    auto* resultSet = Create();
    resultSet->setStatement(statement);
    resultSet->setParentDB(database);
    return resultSet;
}

QXResultSet::~QXResultSet() {
    close();
}

// The database holds its open sets, so a strong reference back would form a cycle.
void QXResultSet::setParentDB(QXDatabase* database) {
    database_ = database;
}

void QXResultSet::setStatement(QXStatement* statement) {
    statement_ = statement;
}

sqlite3_stmt* QXResultSet::handle() const {
    return statement_ ? statement_->getStatement() : nullptr;
}

// The end of the rows and a failed step both close the set and return false; only the database's
// last error tells them apart. If the database is gone, its retry limit is too, and a busy step is
// retried without limit.
bool QXResultSet::next() {
    const auto database = database_.lock();
    const int retryLimit = database ? database->getBusyRetryTimeout() : retryForever;
    if (handle() && stepWhileBusy(retryLimit, handle()) == SQLITE_ROW) return true;
    close();
    return false;
}

bool QXResultSet::next(QXResultSet* resultSet) {
    if (resultSet) return resultSet->next();
    QX_DEBUG_LOG("[QXResultSet] ResultSet is NULL");
    return false;
}

// The code belongs to the connection, so another statement run in between changes the answer.
bool QXResultSet::hasAnotherRow() const {
    const auto database = database_.lock();
    return database && database->lastErrorCode() == SQLITE_ROW;
}

// Resetting lets a cached statement run again. The database reference is emptied before the call,
// so closing again, as the destructor does, does not notify the database twice.
void QXResultSet::close() {
    if (statement_) statement_->reset();
    statement_.reset();
    // Last, because the database may hold the only reference.
    if (const auto database = std::exchange(database_, {}).lock()) database->resultSetDidClose(this);
}

int QXResultSet::columnCount() const {
    return handle() ? sqlite3_column_count(handle()) : 0;
}

std::string QXResultSet::columnNameForIndex(int index) const {
    // SQLite may return a null name when memory runs out, and a std::string must not be built from
    // null.
    const char* name = index >= 0 && index < columnCount() ? sqlite3_column_name(handle(), index) : nullptr;
    return name ? name : "";
}

// For "select 1 as A, 2 as a" the map holds only "a" with index 1, as the second column replaces
// the first.
QXDictionary* QXResultSet::getColumnNameToIndexMap() {
    if (columnIndexes_) return columnIndexes_;
    columnIndexes_ = QXDictionary::createWithCapacity(columnCount());
    for (int index = 0; index < columnCount(); ++index) {
        columnIndexes_->setObject(QXStringUtils::lowercase(columnNameForIndex(index)), QXNumber::createWithInt(index));
    }
    return columnIndexes_;
}

int QXResultSet::columnIndexForName(Name name) {
    const std::string key = QXStringUtils::lowercase(name);
    if (const auto* index = kindCast<QXNumber>(getColumnNameToIndexMap()->objectForKey(key))) return index->intValue();
    QX_DEBUG_LOG("[QXResultSet] Warning: I could not find the column named '%s'.", key.c_str());
    return -1;
}

int QXResultSet::intForColumnIndex(int index) const {
    return handle() ? sqlite3_column_int(handle(), index) : 0;
}

long QXResultSet::longForColumnIndex(int index) const {
    return longLongIntForColumnIndex(index);
}

long long QXResultSet::longLongIntForColumnIndex(int index) const {
    return handle() ? sqlite3_column_int64(handle(), index) : 0;
}

// SQLite integers are signed, so a stored -1 reads as 18446744073709551615.
unsigned long long QXResultSet::unsignedLongLongIntForColumnIndex(int index) const {
    return static_cast<unsigned long long>(longLongIntForColumnIndex(index));
}

// Reads 64 bits because 4294967296 would be 0, and so false, in 32. A real 0.5 is cut to 0 and is
// false.
bool QXResultSet::boolForColumnIndex(int index) const {
    return longLongIntForColumnIndex(index) != 0;
}

double QXResultSet::doubleForColumnIndex(int index) const {
    return handle() ? sqlite3_column_double(handle(), index) : 0;
}

// Text with an embedded zero byte ends there, because only the pointer is passed on.
std::string QXResultSet::stringForColumnIndex(int index) const {
    const char* text = UTF8StringForColumnIndex(index);
    return text ? text : "";
}

const char* QXResultSet::UTF8StringForColumnIndex(int index) const {
    return columnIndexIsNull(index) ? nullptr : reinterpret_cast<const char*>(sqlite3_column_text(handle(), index));
}

QXDate* QXResultSet::dateForColumnIndex(int index) const {
    // Without this check NULL would read as 0 seconds, a valid date in 1970.
    if (columnIndexIsNull(index)) return nullptr;
    return QXDate::Create()->initWithTimeIntervalSince1970(saturatingCast<long>(doubleForColumnIndex(index)));
}

QXData* QXResultSet::dataForColumnIndex(int index) const {
    if (columnIndexIsNull(index)) return nullptr;
    // Asking for the bytes may convert the column, so the length is asked after them.
    const void* bytes = sqlite3_column_blob(handle(), index);
    return QXData::Create()->init(bytes, sqlite3_column_bytes(handle(), index));
}

// The -1 of an unknown name counts as NULL here without reaching SQLite.
bool QXResultSet::columnIndexIsNull(int index) const {
    return index < 0 || !handle() || sqlite3_column_type(handle(), index) == SQLITE_NULL;
}

bool QXResultSet::checkHasRow() const {
    // Unlike the column count, the data count is 0 before the first step and after the last row.
    if (handle() && sqlite3_data_count(handle()) > 0) return true;
    QX_DEBUG_LOG("[QXResultSet] Warning: There seem to be no columns in this set.");
    return false;
}

// SQL NULL is stored as empty text, so its key is still present.
QXDictionary* QXResultSet::resultDictionary() const {
    if (!checkHasRow()) return nullptr;
    auto* row = QXDictionary::createWithCapacity(columnCount());
    for (int index = 0; index < columnCount(); ++index) {
        row->setObject(columnNameForIndex(index), QXValue::Create()->init(stringForColumnIndex(index)));
    }
    return row;
}

// Columns "A" and "a" share one entry here, with the later value, whereas resultDictionary() keeps
// both.
QXDictionary* QXResultSet::resultDict() {
    if (!checkHasRow()) return nullptr;
    auto* row = QXDictionary::createWithCapacity(columnCount());
    for (const DictElement& column : *getColumnNameToIndexMap()) {
        row->setObject(column.stringKey, QXString::create(stringForColumn(column.stringKey)));
    }
    return row;
}

}  // namespace qorvex
