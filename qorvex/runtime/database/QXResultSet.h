#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

struct sqlite3_stmt;

namespace qorvex {

class QXData;
class QXDatabase;
class QXDate;
class QXDictionary;
class QXStatement;

/// Walks the rows of one query. Its database holds it only while it is open, so retain it to use it in a later frame.
///
/// Column names are matched whatever their case. SQL NULL, an unknown column and a closed set all read as 0, false, ""
/// or null. Dates, data and dictionaries are autoreleased.
class QXResultSet : public QXObject {
    QX_CLASS(QXResultSet, QXObject)

public:
    using Name = const std::string&;

    static QXResultSet* createWithStatementUsingParentDatabase(QXStatement* statement, QXDatabase* database);

    ~QXResultSet() override;

    /// Moves to the next row. When there is none, or the step fails, the set closes.
    bool next();
    /// The same for the result of a query that may have failed.
    static bool next(QXResultSet* resultSet);
    /// Whether the last thing that the connection did was to yield a row.
    bool hasAnotherRow() const;
    void close();

    /// Not retained, and not told.
    void setParentDB(QXDatabase* database);

    virtual std::string getQuery() const { return query_; }
    virtual void setQuery(const std::string& query) { query_ = query; }

    /// Null once the set is closed.
    virtual QXStatement* getStatement() const { return statement_; }
    virtual void setStatement(QXStatement* statement);

    // Columns

    int columnCount() const;
    std::string columnNameForIndex(int index) const;
    /// -1 for an unknown name; of two columns with one name, the later.
    int columnIndexForName(Name name);
    /// From lower-case names to `QXNumber`s.
    virtual QXDictionary* getColumnNameToIndexMap();

    // The current row

    int intForColumnIndex(int index) const;
    long longForColumnIndex(int index) const;
    long long longLongIntForColumnIndex(int index) const;
    unsigned long long unsignedLongLongIntForColumnIndex(int index) const;
    bool boolForColumnIndex(int index) const;
    double doubleForColumnIndex(int index) const;
    std::string stringForColumnIndex(int index) const;
    /// Valid until the set moves on or closes.
    const char* UTF8StringForColumnIndex(int index) const;
    /// From seconds since 1970.
    QXDate* dateForColumnIndex(int index) const;
    QXData* dataForColumnIndex(int index) const;
    /// A copy all the same.
    QXData* dataNoCopyForColumnIndex(int index) const { return dataForColumnIndex(index); }
    bool columnIndexIsNull(int index) const;

    int intForColumn(Name name) { return intForColumnIndex(columnIndexForName(name)); }
    long longForColumn(Name name) { return longForColumnIndex(columnIndexForName(name)); }
    long long longLongIntForColumn(Name name) { return longLongIntForColumnIndex(columnIndexForName(name)); }
    unsigned long long unsignedLongLongIntForColumn(Name name) {
        return unsignedLongLongIntForColumnIndex(columnIndexForName(name));
    }
    bool boolForColumn(Name name) { return boolForColumnIndex(columnIndexForName(name)); }
    double doubleForColumn(Name name) { return doubleForColumnIndex(columnIndexForName(name)); }
    std::string stringForColumn(Name name) { return stringForColumnIndex(columnIndexForName(name)); }
    const char* UTF8StringForColumnName(Name name) { return UTF8StringForColumnIndex(columnIndexForName(name)); }
    QXDate* dateForColumn(Name name) { return dateForColumnIndex(columnIndexForName(name)); }
    QXData* dataForColumn(Name name) { return dataForColumnIndex(columnIndexForName(name)); }
    QXData* dataNoCopyForColumn(Name name) { return dataNoCopyForColumnIndex(columnIndexForName(name)); }
    bool columnIsNull(Name name) { return columnIndexIsNull(columnIndexForName(name)); }

    /// Each column's text as a `QXValue`, under the column's own name. Null without a current row.
    QXDictionary* resultDictionary() const;
    /// The same as `QXString`s, under lower-case names.
    QXDictionary* resultDict();

private:
    sqlite3_stmt* handle() const;
    bool checkHasRow() const;

    std::string query_;
    RefPtr<QXDictionary> columnIndexes_;
    RefPtr<QXStatement> statement_;
    WeakRef<QXDatabase> database_;
};

}  // namespace qorvex
