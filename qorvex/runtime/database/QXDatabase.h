#pragma once

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <string>

#include "qorvex/foundation/QXObject.h"
#include "qorvex/runtime/database/QXResultSet.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qorvex {

class QXArray;
class QXData;
class QXDate;
class QXDictionary;
class QXError;
class QXSet;
class QXStatement;
class QXString;

/// One SQLite connection, for one thread. Arguments are always bound, so none can change the SQL.
///
///     database->executeUpdateWithFormat("insert into players values (%s, %d)", name, wins);
///     auto* rows = database->executeQuery("select wins from players where name = ?", QXString::create(name));
///     while (QXResultSet::next(rows)) total += rows->intForColumn("wins");
///
/// Null and `QXNull` bind NULL, a `QXData` a blob, a `QXDate` its seconds since 1970, and everything else its text,
/// numbers too. What fails gives false or null; every object that comes back is autoreleased.
class QXDatabase : public QXObject {
    QX_CLASS(QXDatabase, QXObject)

public:
    QXDatabase();
    ~QXDatabase() override;

    // Files

    /// Neither of these two opens the database.
    virtual QXDatabase* initWithPath(const std::string& path);
    /// For a file in `databasesDirectory()`.
    virtual QXDatabase* initWithContentsOfFile(const std::string& name);

    /// The app's folder of databases, with a final slash. It is made if it is missing.
    static std::string databasesDirectory();
    /// Copies the bundle's file of that name into the folder, unless it is there already. Always true.
    static bool prepareDatabaseFile(const std::string& name);
    /// Deletes it from the folder. Always true.
    static bool removePrepareDatabaseFile(const std::string& name);

    QXString* databasePath() const { return path_; }
    const char* sqlitePath() const;

    // The connection

    bool open();
    /// With the flags of `sqlite3_open_v2`. An open connection is closed first.
    bool openWithFlags(int flags);
    /// Closes the result sets and finalises every statement. False, and still open, if SQLite stays busy.
    bool close();

    /// Whether there is a connection.
    bool databaseExists() const;
    /// Whether there is one that can read the schema.
    bool goodConnection();
    sqlite3* sqliteHandle() const { return connection_.get(); }

    static std::string sqliteLibVersion();
    static bool isSQLiteThreadSafe();

    /// There is no encryption.
    bool setKey(QXString* /*key*/) { return false; }
    bool rekey(QXString* /*key*/) { return false; }

    /// A count, not a time: a busy call is retried this many times and once more. With 0 it is retried for ever.
    virtual int getBusyRetryTimeout() const { return busyRetryTimeout_; }
    virtual void setBusyRetryTimeout(int retries) { busyRetryTimeout_ = retries; }

    /// Whether updates and the arguments of queries are logged.
    virtual bool getTraceExecution() const { return traceExecution_; }
    virtual void setTraceExecution(bool traces) { traceExecution_ = traces; }

    /// Whether a call on a closed or occupied database ends the process. With `logsErrors`, so does faulty SQL.
    virtual bool getCrashOnErrors() const { return crashOnErrors_; }
    virtual void setCrashOnErrors(bool crashes) { crashOnErrors_ = crashes; }
    virtual bool getLogsErrors() const { return logsErrors_; }
    virtual void setLogsErrors(bool logs) { logsErrors_ = logs; }

    /// Only stored, for those who pool connections.
    virtual bool getCheckedOut() const { return checkedOut_; }
    virtual void setCheckedOut(bool checkedOut) { checkedOut_ = checkedOut; }

    // Execution. "..." is one object for each "?". An array that is too short is filled up with NULL; a dictionary
    // has to hold a value for every ":name". An update that yields a row fails.

    QXResultSet* executeQuery(const char* sql, ...);
    QXResultSet* executeQueryWithArgumentsInArray(const std::string& sql, QXArray* array);
    QXResultSet* executeQueryWithParameterDictionary(const std::string& sql, QXDictionary* dictionary);

    bool executeUpdate(const char* sql, ...);
    bool executeUpdateWithArgumentsInArray(const std::string& sql, QXArray* array);
    bool executeUpdateWithParameterDictionary(const std::string& sql, QXDictionary* dictionary);
    /// `error` is written only for SQL that cannot be prepared.
    bool updateWithErrorAndBindings(const std::string& sql, QXError** error, ...);

    /// These two take the dictionary if there is one, else the array, else the list. Each may be null.
    QXResultSet* executeQueryWithArgumentsInArrayOrDictionaryOrVAList(const std::string& sql, QXArray* array,
                                                                      QXDictionary* dictionary, va_list* list);
    bool executeUpdateErrorWithArgumentsInArrayOrDictionaryOrVAList(const std::string& sql, QXError** error,
                                                                    QXArray* array, QXDictionary* dictionary,
                                                                    va_list* list);

    /// `index` counts from 1. The value is copied.
    void bindObjectToColumnInStatement(const Ref* object, int index, sqlite3_stmt* statement);

    // SQL with conversions, each of which becomes a parameter: %@ (an object), %s, %c, %d, %D, %i, %u, %U, %f, %g,
    // %hi, %hu, %ld, %lu, %lld, %llu, %qi and %qu. Write them without quotes, and a percent sign as %%.

    QXResultSet* executeQueryWithFormat(const char* format, ...);
    bool executeUpdateWithFormat(const char* format, ...);
    /// Appends the SQL, with a "?" for each conversion, to `cleanedSQL`, and the values to `arguments`.
    static void extractSQLArgumentsListIntoStringArguments(const std::string& sql, va_list* list, QXString* cleanedSQL,
                                                           QXArray* arguments);

    // The first column of the first row, with arguments as for `executeQuery`; else 0, false, "" or null.

    std::string stringForQuery(const char* sql, auto... arguments) {
        return firstValue(executeQuery(sql, arguments...), &QXResultSet::stringForColumnIndex);
    }
    int intForQuery(const char* sql, auto... arguments) {
        return firstValue(executeQuery(sql, arguments...), &QXResultSet::intForColumnIndex);
    }
    long longForQuery(const char* sql, auto... arguments) {
        return firstValue(executeQuery(sql, arguments...), &QXResultSet::longForColumnIndex);
    }
    bool boolForQuery(const char* sql, auto... arguments) {
        return firstValue(executeQuery(sql, arguments...), &QXResultSet::boolForColumnIndex);
    }
    double doubleForQuery(const char* sql, auto... arguments) {
        return firstValue(executeQuery(sql, arguments...), &QXResultSet::doubleForColumnIndex);
    }
    QXData* dataForQuery(const char* sql, auto... arguments) {
        return firstValue(executeQuery(sql, arguments...), &QXResultSet::dataForColumnIndex);
    }
    QXDate* dateForQuery(const char* sql, auto... arguments) {
        return firstValue(executeQuery(sql, arguments...), &QXResultSet::dateForColumnIndex);
    }

    // The schema. Names are matched whatever their case.

    bool tableExists(QXString* tableName);
    bool columnExistsInTableWithName(QXString* columnName, QXString* tableName);
    bool columnExistsColumnName(QXString* tableName, QXString* columnName);
    /// Rows of type, name, tbl_name, rootpage and sql.
    QXResultSet* getSchema();
    /// The rows of the table_info pragma.
    QXResultSet* getTableSchema(QXString* tableName);
    /// Whether the text can be prepared. It waits for a busy database without limit.
    bool validateSQL(QXString* sql, QXError** error);

    // Transactions

    /// An exclusive one.
    bool beginTransaction();
    bool beginDeferredTransaction();
    bool commit();
    bool rollback();
    bool inTransaction() const { return inTransaction_; }

    // The last statement

    int64_t lastInsertRowId();
    int changes();
    bool hadError() const;
    int lastErrorCode() const;
    std::string lastErrorMessage() const;
    QXError* lastError() const;
    /// With the last error's code.
    QXError* errorWithMessage(const std::string& message) const;
    void warnInUse() const;

    // The cache of prepared statements, by their SQL

    bool shouldCacheStatements() const { return shouldCacheStatements_; }
    /// Turning it off drops the cache.
    void setShouldCacheStatements(bool caches);
    virtual QXDictionary* getCachedStatements() const { return cachedStatements_; }
    virtual void setCachedStatements(QXDictionary* statements);
    QXStatement* cachedStatementForQuery(QXString* sql) const;
    void setCachedStatementForQuery(QXStatement* statement, QXString* sql);
    /// A result set that is reading one of them has no further rows.
    void clearCachedStatements();

    // Result sets

    bool hasOpenResultSets() const;
    void closeOpenResultSets();
    void resultSetDidClose(QXResultSet* resultSet);

private:
    class Use;

    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    enum class Execution { Query, Update };

    template <class Result>
    static Result firstValue(QXResultSet* rows, Result (QXResultSet::*read)(int) const) {
        if (!QXResultSet::next(rows)) return {};
        Result value = (rows->*read)(0);
        rows->close();
        return value;
    }

    bool takeConnection(sqlite3* connection, int answer);
    bool checkNotInUse() const;
    RefPtr<QXStatement> prepare(const std::string& sql, QXError** error);
    bool bindNamed(sqlite3_stmt* statement, const QXDictionary& dictionary, Execution execution);
    void bindInOrder(sqlite3_stmt* statement, QXArray* array, va_list* list, Execution execution);
    bool bind(QXStatement& statement, QXArray* array, QXDictionary* dictionary, va_list* list, Execution execution);
    void recordUse(QXStatement* statement, const std::string& sql);
    QXStatement* findCached(const std::string& sql) const;
    bool isBeingRead(const QXStatement* statement) const;
    bool changeTransaction(const char* sql, bool begins);

    std::unique_ptr<sqlite3, Closer> connection_;
    RefPtr<QXString> path_;
    RefPtr<QXDictionary> cachedStatements_;
    RefPtr<QXSet> openResultSets_;
    int busyRetryTimeout_ = 0;
    bool traceExecution_ = false;
    bool checkedOut_ = false;
    bool crashOnErrors_ = false;
    bool logsErrors_ = false;
    bool shouldCacheStatements_ = false;
    bool inUse_ = false;
    bool inTransaction_ = false;
};

}  // namespace qorvex
