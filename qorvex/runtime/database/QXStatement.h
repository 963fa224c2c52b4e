#pragma once

#include <memory>
#include <string>

#include "qorvex/foundation/QXObject.h"

struct sqlite3_stmt;

namespace qorvex {

/// Owns one prepared statement. It may outlive its connection, whose closing leaves it empty.
class QXStatement : public QXObject {
    QX_CLASS(QXStatement, QXObject)

public:
    /// Finalises any prepared statement, and empties the `QXStatement` that owns it, if one does.
    static void finalize(sqlite3_stmt* statement);

    virtual sqlite3_stmt* getStatement() const { return statement_.get(); }
    /// Takes the statement over, and finalises the earlier one.
    virtual void setStatement(sqlite3_stmt* statement);

    virtual std::string getQuery() const { return query_; }
    virtual void setQuery(const std::string& query) { query_ = query; }

    /// How many executions have used it.
    virtual long getUseCount() const { return useCount_; }
    virtual void setUseCount(long count) { useCount_ = count; }

    /// Goes back to before the first row. The bindings stay.
    void reset();
    void close() { statement_.reset(); }

    std::string getDescription() const override;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    long useCount_ = 0;
    std::string query_;
    std::unique_ptr<sqlite3_stmt, Finalizer> statement_;
};

}  // namespace qorvex
