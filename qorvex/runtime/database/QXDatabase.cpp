#include "qorvex/runtime/database/QXDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/collections/QXSet.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/database/BusyRetry.h"
#include "qorvex/runtime/database/QXStatement.h"
#include "qorvex/runtime/database/SqlFormat.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/QXDatabase";
constexpr char errorDomain[] = "QXDatabase";
constexpr char validationErrorDomain[] = "QXCocoaErrorDomain";
constexpr char errorMessageKey[] = "QXLocalizedDescriptionKey";

constexpr char tableNamesQuery[] = "select name from sqlite_master where type='table'";
constexpr char tableQuery[] = "select [sql] from sqlite_master where [type] = 'table' and lower(name) = ?";
constexpr char schemaQuery[] =
    "SELECT type, name, tbl_name, rootpage, sql FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM "
    "sqlite_temp_master) WHERE type != 'meta' AND name NOT LIKE 'sqlite_%' ORDER BY tbl_name, type DESC, name";

QXError* makeError(const char* domain, int code, const std::string& message) {
    return QXError::Create()->init(domain, code, {{errorMessageKey, Value(message)}});
}

std::string textToBind(const Ref* object) {
    if (const auto* value = kindCast<QXValue>(object)) return value->asString();
    const auto* described = kindCast<QXObject>(object);
    return described ? described->getDescription() : "";
}

}  // namespace

/// Marks the database as in use for as long as it lives.
class QXDatabase::Use {
public:
    explicit Use(QXDatabase& database) : database_(database) { database_.inUse_ = true; }
    ~Use() { database_.inUse_ = false; }

    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    QXDatabase& database_;
};

QXDatabase::QXDatabase() : openResultSets_(makeRef<QXSet>()) {}

QXDatabase::~QXDatabase() {
    close();
}

// Files

QXDatabase* QXDatabase::initWithPath(const std::string& path) {
    path_ = QXString::create(path);
    logsErrors_ = true;
    return this;
}

QXDatabase* QXDatabase::initWithContentsOfFile(const std::string& name) {
    return initWithPath(databasesDirectory() + name);
}

std::string QXDatabase::databasesDirectory() {
    // The writable directory stands in for the root of a phone's file system.
    const auto directory = std::filesystem::path(FileUtils::getInstance()->getWritablePath()) / "data/data" /
                           QVApplication::Instance()->getAppBundleID() / "databases/";
    // A failure shows when the database is opened.
    FileUtils::makeFolders(directory);
    return directory;
}

bool QXDatabase::prepareDatabaseFile(const std::string& name) {
    QXJni::staticCall(bridgeClass, "copySQLiteDB", name);
    return true;
}

bool QXDatabase::removePrepareDatabaseFile(const std::string& name) {
    QXJni::staticCall(javaClass, "removePrepareDatabaseFile", name);
    return true;
}

const char* QXDatabase::sqlitePath() const {
    return charValue(path_);
}

// The connection

void QXDatabase::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

bool QXDatabase::open() {
    if (connection_) return true;
    sqlite3* connection = nullptr;
    const int answer = sqlite3_open(sqlitePath(), &connection);
    return takeConnection(connection, answer);
}

bool QXDatabase::openWithFlags(int flags) {
    if (connection_ && !close()) return false;
    sqlite3* connection = nullptr;
    const int answer = sqlite3_open_v2(sqlitePath(), &connection, flags, nullptr);
    return takeConnection(connection, answer);
}

bool QXDatabase::takeConnection(sqlite3* connection, int answer) {
    // SQLite hands out a handle even when it fails.
    connection_.reset(connection);
    if (answer != SQLITE_OK) connection_.reset();
    return answer == SQLITE_OK;
}

bool QXDatabase::close() {
    clearCachedStatements();
    closeOpenResultSets();
    if (!connection_) return true;

    sqlite3* connection = connection_.release();
    long attempts = 0;
    const int answer = retryWhileBusy(busyRetryTimeout_, [&] {
        if (++attempts == 2) {
            while (sqlite3_stmt* statement = sqlite3_next_stmt(connection, nullptr)) QXStatement::finalize(statement);
        }
        return sqlite3_close(connection);
    });
    if (isBusy(answer)) {
        connection_.reset(connection);
        return false;
    }
    inTransaction_ = false;
    return true;
}

bool QXDatabase::databaseExists() const {
    if (!connection_ && crashOnErrors_) std::abort();
    return connection_ != nullptr;
}

bool QXDatabase::goodConnection() {
    QXResultSet* rows = connection_ ? executeQuery(tableNamesQuery) : nullptr;
    if (rows) rows->close();
    return rows != nullptr;
}

std::string QXDatabase::sqliteLibVersion() {
    return sqlite3_libversion();
}

bool QXDatabase::isSQLiteThreadSafe() {
    return sqlite3_threadsafe() != 0;
}

// Execution

QXResultSet* QXDatabase::executeQuery(const char* sql, ...) {
    va_list list;
    va_start(list, sql);
    QXResultSet* result = executeQueryWithArgumentsInArrayOrDictionaryOrVAList(sql, nullptr, nullptr, &list);
    va_end(list);
    return result;
}

QXResultSet* QXDatabase::executeQueryWithArgumentsInArray(const std::string& sql, QXArray* array) {
    return executeQueryWithArgumentsInArrayOrDictionaryOrVAList(sql, array, nullptr, nullptr);
}

QXResultSet* QXDatabase::executeQueryWithParameterDictionary(const std::string& sql, QXDictionary* dictionary) {
    return executeQueryWithArgumentsInArrayOrDictionaryOrVAList(sql, nullptr, dictionary, nullptr);
}

bool QXDatabase::executeUpdate(const char* sql, ...) {
    va_list list;
    va_start(list, sql);
    const bool result =
        executeUpdateErrorWithArgumentsInArrayOrDictionaryOrVAList(sql, nullptr, nullptr, nullptr, &list);
    va_end(list);
    return result;
}

bool QXDatabase::executeUpdateWithArgumentsInArray(const std::string& sql, QXArray* array) {
    return executeUpdateErrorWithArgumentsInArrayOrDictionaryOrVAList(sql, nullptr, array, nullptr, nullptr);
}

bool QXDatabase::executeUpdateWithParameterDictionary(const std::string& sql, QXDictionary* dictionary) {
    return executeUpdateErrorWithArgumentsInArrayOrDictionaryOrVAList(sql, nullptr, nullptr, dictionary, nullptr);
}

bool QXDatabase::updateWithErrorAndBindings(const std::string& sql, QXError** error, ...) {
    va_list list;
    va_start(list, error);
    const bool result = executeUpdateErrorWithArgumentsInArrayOrDictionaryOrVAList(sql, error, nullptr, nullptr, &list);
    va_end(list);
    return result;
}

QXResultSet* QXDatabase::executeQueryWithArgumentsInArrayOrDictionaryOrVAList(const std::string& sql, QXArray* array,
                                                                              QXDictionary* dictionary, va_list* list) {
    if (!databaseExists() || !checkNotInUse()) return nullptr;
    const Use use(*this);

    const auto statement = prepare(sql, nullptr);
    if (!statement || !bind(*statement, array, dictionary, list, Execution::Query)) return nullptr;

    auto* rows = QXResultSet::createWithStatementUsingParentDatabase(statement, this);
    rows->setQuery(sql);
    openResultSets_->addObject(rows);
    recordUse(statement, sql);
    return rows;
}

bool QXDatabase::executeUpdateErrorWithArgumentsInArrayOrDictionaryOrVAList(const std::string& sql, QXError** error,
                                                                            QXArray* array, QXDictionary* dictionary,
                                                                            va_list* list) {
    if (!databaseExists() || !checkNotInUse()) return false;
    const Use use(*this);
    if (traceExecution_ && !sql.empty()) {
        QX_LOG(QXDebugTag::warnings, "[QXDatabase] %p executeUpdate: %s", static_cast<void*>(this), sql.c_str());
    }

    const auto statement = prepare(sql, error);
    if (!statement || !bind(*statement, array, dictionary, list, Execution::Update)) return false;

    const int answer = stepWhileBusy(busyRetryTimeout_, statement->getStatement());
    recordUse(statement, sql);
    statement->reset();
    return answer == SQLITE_DONE || answer == SQLITE_OK;
}

bool QXDatabase::checkNotInUse() const {
    if (inUse_) warnInUse();
    return !inUse_;
}

void QXDatabase::warnInUse() const {
    QX_DEBUG_LOG("[QXDatabase] The QXDatabase %p is currently in use.", static_cast<const void*>(this));
    if (crashOnErrors_) std::abort();
}

RefPtr<QXStatement> QXDatabase::prepare(const std::string& sql, QXError** error) {
    QXStatement* cached = shouldCacheStatements_ ? findCached(sql) : nullptr;
    if (cached && cached->getStatement() && !isBeingRead(cached)) {
        cached->reset();
        return cached;
    }

    sqlite3_stmt* prepared = nullptr;
    const int answer = retryWhileBusy(
        busyRetryTimeout_, [&] { return sqlite3_prepare_v2(sqliteHandle(), sql.c_str(), -1, &prepared, nullptr); });
    if (isBusy(answer)) return nullptr;
    if (answer != SQLITE_OK) {
        if (logsErrors_ && crashOnErrors_) std::abort();
        if (error) *error = lastError();
        return nullptr;
    }

    auto statement = makeRef<QXStatement>();
    statement->setStatement(prepared);
    return statement;
}

bool QXDatabase::bind(QXStatement& statement, QXArray* array, QXDictionary* dictionary, va_list* list,
                      Execution execution) {
    if (dictionary) return bindNamed(statement.getStatement(), *dictionary, execution);
    bindInOrder(statement.getStatement(), array, list, execution);
    return true;
}

bool QXDatabase::bindNamed(sqlite3_stmt* statement, const QXDictionary& dictionary, Execution execution) {
    int boundCount = 0;
    for (const DictElement& entry : dictionary) {
        const std::string key = dictionary.textOfKey(entry);
        if (const int index = sqlite3_bind_parameter_index(statement, (':' + key).c_str())) {
            bindObjectToColumnInStatement(entry.object, index, statement);
            ++boundCount;
        } else if (execution == Execution::Query) {
            QX_DEBUG_LOG("[QXDatabase] Could not find index for %s", key.c_str());
        }
    }
    return boundCount == sqlite3_bind_parameter_count(statement);
}

void QXDatabase::bindInOrder(sqlite3_stmt* statement, QXArray* array, va_list* list, Execution execution) {
    for (int index = 1; index <= sqlite3_bind_parameter_count(statement); ++index) {
        Ref* object = nullptr;
        if (array) {
            object = array->getObjectAtIndex(index - 1);
        } else if (list) {
            object = va_arg(*list, QXObject*);
        }
        if (traceExecution_ && execution == Execution::Query) {
            QX_DEBUG_LOG("[QXDatabase] obj: %p", static_cast<void*>(object));
        }
        bindObjectToColumnInStatement(object, index, statement);
    }
}

void QXDatabase::bindObjectToColumnInStatement(const Ref* object, int index, sqlite3_stmt* statement) {
    if (!object || object == QXNull::null()) {
        sqlite3_bind_null(statement, index);
    } else if (const auto* data = kindCast<QXData>(object)) {
        sqlite3_bind_blob64(statement, index, data->bytes(), data->length(), SQLITE_TRANSIENT);
    } else if (const auto* date = kindCast<QXDate>(object)) {
        sqlite3_bind_double(statement, index, static_cast<double>(date->timeIntervalSince1970()));
    } else {
        sqlite3_bind_text(statement, index, textToBind(object).c_str(), -1, SQLITE_TRANSIENT);
    }
}

void QXDatabase::recordUse(QXStatement* statement, const std::string& sql) {
    statement->setUseCount(statement->getUseCount() + 1);
    const QXStatement* cached = findCached(sql);
    if (shouldCacheStatements_ && !(cached && cached->getStatement())) {
        setCachedStatementForQuery(statement, QXString::create(sql));
    }
}

// SQL with conversions

QXResultSet* QXDatabase::executeQueryWithFormat(const char* format, ...) {
    auto* sql = QXString::Create();
    auto* arguments = QXArray::create();
    va_list list;
    va_start(list, format);
    extractSQLArgumentsListIntoStringArguments(format, &list, sql, arguments);
    va_end(list);
    return executeQueryWithArgumentsInArray(sql->stdValue(), arguments);
}

bool QXDatabase::executeUpdateWithFormat(const char* format, ...) {
    auto* sql = QXString::Create();
    auto* arguments = QXArray::create();
    va_list list;
    va_start(list, format);
    extractSQLArgumentsListIntoStringArguments(format, &list, sql, arguments);
    va_end(list);
    return executeUpdateWithArgumentsInArray(sql->stdValue(), arguments);
}

void QXDatabase::extractSQLArgumentsListIntoStringArguments(const std::string& sql, va_list* list, QXString* cleanedSQL,
                                                            QXArray* arguments) {
    cleanedSQL->appendString(QXString::create(replaceConversions(sql, list, *arguments)));
}

// The schema

bool QXDatabase::tableExists(QXString* tableName) {
    QXResultSet* rows = executeQuery(tableQuery, QXString::create(tableName)->lowercaseString());
    if (!QXResultSet::next(rows)) return false;
    rows->close();
    return true;
}

bool QXDatabase::columnExistsInTableWithName(QXString* columnName, QXString* tableName) {
    const std::string wanted = QXStringUtils::lowercase(charValue(columnName));
    QXResultSet* columns = getTableSchema(QXString::create(tableName)->lowercaseString());
    while (QXResultSet::next(columns)) {
        if (QXStringUtils::lowercase(columns->stringForColumn("name")) != wanted) continue;
        columns->close();
        return true;
    }
    return false;
}

bool QXDatabase::columnExistsColumnName(QXString* tableName, QXString* columnName) {
    return columnExistsInTableWithName(columnName, tableName);
}

QXResultSet* QXDatabase::getSchema() {
    return executeQuery(schemaQuery);
}

QXResultSet* QXDatabase::getTableSchema(QXString* tableName) {
    // A pragma takes no parameters, so the name goes in as a literal with its quotes doubled.
    const std::unique_ptr<char, decltype(&sqlite3_free)> sql(
        sqlite3_mprintf("PRAGMA table_info(%Q)", charValue(tableName)), sqlite3_free);
    return sql ? executeQuery(sql.get()) : nullptr;
}

bool QXDatabase::validateSQL(QXString* sql, QXError** error) {
    sqlite3_stmt* prepared = nullptr;
    const int answer = retryWhileBusy(
        retryForever, [&] { return sqlite3_prepare_v2(sqliteHandle(), charValue(sql), -1, &prepared, nullptr); });
    if (answer != SQLITE_OK && error) *error = makeError(validationErrorDomain, lastErrorCode(), lastErrorMessage());
    sqlite3_finalize(prepared);
    return answer == SQLITE_OK;
}

// Transactions

bool QXDatabase::beginTransaction() {
    return changeTransaction("begin exclusive transaction", true);
}

bool QXDatabase::beginDeferredTransaction() {
    return changeTransaction("begin deferred transaction", true);
}

bool QXDatabase::commit() {
    return changeTransaction("commit transaction", false);
}

bool QXDatabase::rollback() {
    return changeTransaction("rollback transaction", false);
}

bool QXDatabase::changeTransaction(const char* sql, bool begins) {
    if (!executeUpdate(sql)) return false;
    inTransaction_ = begins;
    return true;
}

// The last statement

int64_t QXDatabase::lastInsertRowId() {
    if (!checkNotInUse() || !connection_) return 0;
    const Use use(*this);
    return sqlite3_last_insert_rowid(sqliteHandle());
}

int QXDatabase::changes() {
    if (!checkNotInUse() || !connection_) return 0;
    const Use use(*this);
    return sqlite3_changes(sqliteHandle());
}

bool QXDatabase::hadError() const {
    return lastErrorCode() > SQLITE_OK && lastErrorCode() < SQLITE_ROW;
}

int QXDatabase::lastErrorCode() const {
    return sqlite3_errcode(sqliteHandle());
}

std::string QXDatabase::lastErrorMessage() const {
    return sqlite3_errmsg(sqliteHandle());
}

QXError* QXDatabase::lastError() const {
    return errorWithMessage(lastErrorMessage());
}

QXError* QXDatabase::errorWithMessage(const std::string& message) const {
    return makeError(errorDomain, lastErrorCode(), message);
}

// The cache

void QXDatabase::setShouldCacheStatements(bool caches) {
    shouldCacheStatements_ = caches;
    if (!caches) return setCachedStatements(nullptr);
    if (!cachedStatements_) setCachedStatements(makeRef<QXDictionary>());
}

void QXDatabase::setCachedStatements(QXDictionary* statements) {
    cachedStatements_ = statements;
}

QXStatement* QXDatabase::cachedStatementForQuery(QXString* sql) const {
    return findCached(charValue(sql));
}

QXStatement* QXDatabase::findCached(const std::string& sql) const {
    return cachedStatements_ ? kindCast<QXStatement>(cachedStatements_->objectForKey(sql)) : nullptr;
}

void QXDatabase::setCachedStatementForQuery(QXStatement* statement, QXString* sql) {
    if (!statement) return;
    statement->setQuery(charValue(sql));
    if (cachedStatements_) cachedStatements_->setObject(statement->getQuery(), statement);
}

void QXDatabase::clearCachedStatements() {
    if (!cachedStatements_) return;
    for (const DictElement& entry : *cachedStatements_) {
        if (auto* statement = kindCast<QXStatement>(entry.object.get())) statement->close();
    }
    cachedStatements_->removeAllObjects();
}

// Result sets

bool QXDatabase::hasOpenResultSets() const {
    return openResultSets_->count() > 0;
}

bool QXDatabase::isBeingRead(const QXStatement* statement) const {
    return std::ranges::any_of(*openResultSets_,
                               [&](Ref* rows) { return static_cast<QXResultSet*>(rows)->getStatement() == statement; });
}

void QXDatabase::closeOpenResultSets() {
    while (auto* rows = static_cast<QXResultSet*>(openResultSets_->anyObject())) {
        rows->setParentDB(nullptr);
        rows->close();
        openResultSets_->removeObject(rows);
    }
}

void QXDatabase::resultSetDidClose(QXResultSet* resultSet) {
    openResultSets_->removeObject(resultSet);
}

extern "C" JNIEXPORT jstring JNICALL Java_com_qorvex_QXDatabase_nativeDatabasesDirectory(JNIEnv*, jclass) {
    return jni::toJavaString(QXDatabase::databasesDirectory()).release();
}

}  // namespace qorvex
