#include <sqlite3.h>

#include <climits>
#include <fstream>

#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "qorvex/foundation/values/QXData.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXNull.h"
#include "qorvex/foundation/values/QXNumber.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/database/BusyRetry.h"
#include "qorvex/runtime/database/QXDatabase.h"
#include "qorvex/runtime/database/QXResultSet.h"
#include "qorvex/runtime/database/QXStatement.h"
#include "tests/support/FrameworkTest.h"

namespace qorvex {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

QXString* text(const std::string& bytes) {
    return QXString::create(bytes);
}

/// The SQL, and then each argument after a bar.
std::string extracted(const char* format, ...) {
    auto* sql = QXString::Create();
    auto* arguments = QXArray::create();
    va_list list;
    va_start(list, format);
    // The list goes in by address, and each conversion in the format takes its argument from it.
    // The SQL and the arguments come back in the two objects created above.
    QXDatabase::extractSQLArgumentsListIntoStringArguments(format, &list, sql, arguments);
    va_end(list);
    std::string result = sql->stdValue();
    for (Ref* argument : *arguments) result.append("|").append(kindCast<QXObject>(argument)->getDescription());
    return result;
}

class QXDatabaseTest : public support::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        database = connect();
        // The mixed case matters. Later queries write players and wins, which SQLite matches
        // without regard to case, while the schema test expects the spelling used here.
        ASSERT_TRUE(database->executeUpdate("create table Players (Name text, WINS integer)"));
    }

    // Each call makes a separate connection, and calls with the same name reach the same file.
    // adopt takes over the reference that New returns, so the RefPtr is the owner.
    static RefPtr<QXDatabase> connect(const char* name = "game.db") {
        auto connection = adopt(QXDatabase::New()->initWithContentsOfFile(name));
        EXPECT_TRUE(connection->open());
        return connection;
    }

    // The conversions turn into bound parameters, so a name with quotes in it needs no escaping.
    // The result tells whether the insert succeeded, and some tests expect it to fail.
    bool add(const char* name, long wins) {
        return database->executeUpdateWithFormat("insert into players values (%s, %ld)", name, wins);
    }

    int playerCount() { return database->intForQuery("select count(*) from players"); }

    RefPtr<QXDatabase> database;
};

TEST_F(QXDatabaseTest, KeepsWhatWasCommittedAndNothingElse) {
    ASSERT_TRUE(database->beginTransaction());
    EXPECT_TRUE(database->inTransaction());
    // The apostrophe would end an SQL literal if the name were pasted into the statement, and
    // 5000000000 needs more than 32 bits, so a narrowed count would show up when it is read back
    // below.
    EXPECT_TRUE(add("O'Brien", 5000000000));
    EXPECT_EQ(database->lastInsertRowId(), 1);
    EXPECT_EQ(database->changes(), 1);
    ASSERT_TRUE(database->commit());
    EXPECT_FALSE(database->inTransaction());
    // No transaction is open any more, so a second commit has to report failure.
    EXPECT_FALSE(database->commit());

    ASSERT_TRUE(database->beginDeferredTransaction());
    add("rolled back", 1);
    ASSERT_TRUE(database->rollback());
    // This transaction is still open when the connection closes. Closing has to succeed, drop the
    // insert and clear the transaction flag.
    ASSERT_TRUE(database->beginTransaction());
    add("never committed", 1);
    ASSERT_TRUE(database->close());
    EXPECT_FALSE(database->inTransaction());

    // A new connection sees only what reached the file: of the three inserts, the committed one.
    database = connect();
    EXPECT_EQ(playerCount(), 1);
    EXPECT_EQ(database->stringForQuery("select name from players"), "O'Brien");
    EXPECT_EQ(database->longForQuery("select wins from players where name = ?", text("O'Brien")), 5000000000);
}

TEST_F(QXDatabaseTest, NoArgumentChangesTheSql) {
    // The last string looks like a format conversion and both kinds of placeholder, yet it has to
    // stay plain data because it arrives as an argument. Four inserts and a final count of 4 show
    // that no string dropped the table or added rows.
    for (const char* hostile : {"'); drop table players; --", "' or '1'='1", "players') --", "%s ? :name"}) {
        EXPECT_TRUE(add(hostile, 0));
        EXPECT_EQ(database->intForQuery("select count(*) from players where name = ?", text(hostile)), 1);
        EXPECT_FALSE(database->tableExists(text(hostile)));
        EXPECT_FALSE(database->columnExistsColumnName(text(hostile), text("name")));
    }
    EXPECT_EQ(playerCount(), 4);
}

TEST_F(QXDatabaseTest, ConversionsBecomeParametersWithTheirFullValues) {
    // A null %s still takes its place as an argument with empty text, hence the two bars in a row
    // before x.
    EXPECT_EQ(extracted("이름 %d %@ %s%s %c", -5, text("가"), "나", nullptr, 'x'), "이름 ? ? ?? ?|-5|가|나||x");
    // Short arguments are promoted to int in a variadic call, so %hi and %hu read an int and
    // narrow it. UINT_MAX has to come out as 4294967295, not -1.
    EXPECT_EQ(extracted("%u %hi %hu %lu", UINT_MAX, -2, 65535u, ULONG_MAX),
              "? ? ? ?|4294967295|-2|65535|18446744073709551615");
    // 1ull << 63 is one more than the largest signed 64-bit value, so reading it as signed would
    // turn it negative.
    EXPECT_EQ(extracted("%lld%llu%qi%qu", LLONG_MIN, 1ull << 63, -1ll, 2ull),
              "????|-9223372036854775808|9223372036854775808|-1|2");
    // The value keeps all twelve decimals; printf's own %f would have rounded it to six.
    EXPECT_EQ(extracted("%f %g", 0.123456789012, 1e-9), "? ?|0.123456789012|1e-09");
    // A doubled percent sign gives one literal sign, so %%%i becomes a percent sign followed by a
    // parameter.
    EXPECT_EQ(extracted("like '%%s' %%%i", 7), "like '%s' %?|7");
    // A null object for %@ adds no argument and leaves the at sign in the SQL. Unsupported
    // conversions lose their percent sign, %llx also one l, and take nothing from the list, which
    // holds no further argument here.
    EXPECT_EQ(extracted("%@ %hx %lx %llx %q %z %", nullptr), "@ hx lx lx q z ");
}

TEST_F(QXDatabaseTest, BindsEachKindOfObject) {
    // quote() shows the type SQLite received as well as the value. A number arrives as text, a
    // date as a real count of seconds, and empty data as an empty blob rather than NULL. The
    // two-byte data needs its length because it starts with a zero byte.
    const struct {
        QXObject* object;
        const char* bound;
    } cases[] = {
        {nullptr, "NULL"},
        {QXNull::null(), "NULL"},
        {QXNumber::createWithInt(7), "'7'"},
        {QXValue::Create()->init("boxed"), "'boxed'"},
        {QXObject::Create(), "''"},
        {QXData::Create()->init("\0\1", 2), "X'0001'"},
        {QXData::Create(), "X''"},
        {QXDate::Create()->initWithTimeIntervalSince1970(86400), "86400.0"},
    };
    for (const auto& [object, bound] : cases) EXPECT_EQ(database->stringForQuery("select quote(?)", object), bound);

    // The test's reference to the data ends with this statement, before the first step, so the
    // bytes read below cannot depend on it.
    auto* rows = database->executeQuery("select ?", adopt(QXData::New()->init(std::string(99, 'x').data(), 99)).get());
    ASSERT_TRUE(QXResultSet::next(rows));
    EXPECT_EQ(rows->dataForColumnIndex(0)->view(), std::string(99, 'x'));

    // Two placeholders but one value: the second stays unbound, and SQLite reads an unbound
    // parameter as NULL.
    rows = database->executeQueryWithArgumentsInArray("select ?, ?", QXArray::createWithObject(text("only")));
    ASSERT_TRUE(QXResultSet::next(rows));
    EXPECT_FALSE(rows->columnIndexIsNull(0));
    EXPECT_TRUE(rows->columnIndexIsNull(1));
}

TEST_F(QXDatabaseTest, EveryNamedParameterNeedsAValue) {
    constexpr char insert[] = "insert into players values (:name, :wins)";
    database->setShouldCacheStatements(true);
    auto* values = QXDictionary::Create();
    values->setObject("name", text("Ann"));
    values->setObject("wins", QXNumber::createWithInt(3));
    EXPECT_TRUE(database->executeUpdateWithParameterDictionary(insert, values));
    // With no value for either name the update is refused instead of inserting NULLs. The same SQL
    // has to work again straight afterwards.
    EXPECT_FALSE(database->executeUpdateWithParameterDictionary(insert, QXDictionary::Create()));
    EXPECT_TRUE(database->executeUpdateWithParameterDictionary(insert, values));
    // The count is 2 after three calls, of which two succeeded.
    EXPECT_THAT(database->cachedStatementForQuery(text(insert))->getDescription(),
                HasSubstr(" 2 hit(s) for query insert"));

    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    // The dictionary also holds name, which this query does not use. The extra key is logged, and
    // the row is still found.
    EXPECT_TRUE(QXResultSet::next(
        database->executeQueryWithParameterDictionary("select * from players where wins = :wins", values)));
    EXPECT_THAT(QXDebug::Instance()->getDebugLogs().back()["text"].asString(),
                HasSubstr("[QXDatabase] Could not find index for name"));
}

TEST_F(QXDatabaseTest, TracesUpdatesAndQueryArgumentsButNeverTheirValues) {
    QXDebug::Instance()->prepareDebugState(QXDebugState::On);
    // Runs before tracing is switched on, so it leaves no line although debugging is already on.
    add("Ann", 1);
    database->setTraceExecution(true);
    add("secret", 2);
    database->intForQuery("select wins from players where name = ?", text("secret"));

    std::vector<std::string> lines;
    for (const Value& entry : QXDebug::Instance()->getDebugLogs()) {
        lines.push_back(entry["tag"].asString() + " " + entry["text"].asString());
    }
    // Exactly two lines are allowed. The update shows its SQL with question marks in place of the
    // values, and the query shows its argument as a pointer, so the word secret appears in
    // neither.
    EXPECT_THAT(lines, ElementsAre(MatchesRegex("warnings .*:[0-9]+\\] \\[QXDatabase\\] 0x[0-9a-f]+ executeUpdate: "
                                                "insert into players values \\(\\?, \\?\\)\n"),
                                   MatchesRegex("debugging .*\\[QXDatabase\\] obj: 0x[0-9a-f]+\n")));
}

TEST_F(QXDatabaseTest, ReadsRowsByIndexAndByNameInAnyCase) {
    auto* rows =
        database->executeQueryWithFormat("select %s as Name, 2.75 as AGE, null as nothing_, 1 << 32 as big", "Ann");
    // Before the first next() there is no current row, hence no dictionary.
    EXPECT_EQ(rows->resultDictionary(), nullptr);
    ASSERT_TRUE(rows->next());
    // True even though the only row is already the current one; the next() further down is what
    // finds the end.
    EXPECT_TRUE(rows->hasAnotherRow());
    EXPECT_EQ(rows->columnNameForIndex(1), "AGE");
    EXPECT_EQ(rows->columnNameForIndex(4), "");
    EXPECT_EQ(rows->intForColumn("Age"), 2);
    EXPECT_EQ(rows->doubleForColumn("age"), 2.75);
    // The date is built from whole seconds, so 2.75 becomes 2.
    EXPECT_EQ(rows->dateForColumn("age")->timeIntervalSince1970(), 2);
    // 1 << 32 has 32 zero low bits, so a reading cut to 32 bits would give false.
    EXPECT_TRUE(rows->boolForColumn("big"));
    EXPECT_EQ(rows->resultDictionary()->valueForKey("Name")->asString(), "Ann");
    // resultDict answers to the lower-case name, while resultDictionary above answers to the alias
    // as the query spells it.
    EXPECT_STREQ(charValue(kindCast<QXString>(rows->resultDict()->objectForKey("name"))), "Ann");

    // A NULL column, an unknown column and a finished result set all have to read the same way:
    // zero, empty text or a null pointer. The trace names the column when a check fails.
    const auto expectDefaults = [&](const char* name) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(rows->columnIsNull(name));
        EXPECT_EQ(rows->longForColumn(name), 0);
        EXPECT_EQ(rows->stringForColumn(name), "");
        EXPECT_EQ(rows->UTF8StringForColumnName(name), nullptr);
        EXPECT_EQ(rows->dateForColumn(name), nullptr);
        EXPECT_EQ(rows->dataForColumn(name), nullptr);
    };
    expectDefaults("nothing_");
    expectDefaults("unknown");

    EXPECT_TRUE(database->hasOpenResultSets());
    // Reaching the end closes the set, after which even age, which held 2.75, reads as a default.
    EXPECT_FALSE(rows->next());
    EXPECT_FALSE(database->hasOpenResultSets());
    EXPECT_FALSE(rows->next());
    expectDefaults("age");
}

TEST_F(QXDatabaseTest, CachedSqlRunsAgainWithoutDisturbingAnOpenResultSet) {
    constexpr char query[] = "select wins from players where wins >= ? order by rowid";
    database->setShouldCacheStatements(true);
    for (const long wins : {1, 2, 3}) add("Ann", wins);

    // The text "1" still compares as a number, because SQLite applies the integer column's
    // affinity to the other operand.
    auto* rows = database->executeQuery(query, text("1"));
    ASSERT_TRUE(rows->next());
    // Runs the same SQL while the set above stands on its first row. If both used one statement,
    // this would rebind it to 3 and the outer set would not go on to 2.
    EXPECT_EQ(database->intForQuery(query, text("3")), 3);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->intForColumnIndex(0), 2);

    // The row with 3 is still unread, but clearing the cache ends the open set.
    database->clearCachedStatements();
    EXPECT_FALSE(rows->next());

    // Both queries share their first 307 characters and differ only in the last, so a cache that
    // compared just a prefix would return 1 twice.
    const std::string longStart = std::string(300, ' ').append("select ");
    EXPECT_EQ(database->intForQuery((longStart + "1").c_str()), 1);
    EXPECT_EQ(database->intForQuery((longStart + "2").c_str()), 2);
}

TEST_F(QXDatabaseTest, ResultSetsAndStatementsOutliveTheirDatabase) {
    add("Ann", 1);
    // These references keep the two wrappers alive after the connection is gone. The set then has
    // to report no further row, and the statement has to have given up its SQLite handle.
    const RefPtr rows = database->executeQuery("select * from players");
    const RefPtr statement = rows->getStatement();
    ASSERT_TRUE(rows->next());
    database.reset();
    EXPECT_FALSE(rows->next());
    EXPECT_EQ(statement->getStatement(), nullptr);
}

TEST_F(QXDatabaseTest, GivesUpOnAnotherConnectionsLock) {
    add("Ann", 1);
    const auto other = connect();
    // The other connection writes nothing, so beginning the transaction is enough to take a lock
    // that holds off reads as well as writes.
    ASSERT_TRUE(other->beginTransaction());
    database->setBusyRetryTimeout(2);
    EXPECT_FALSE(add("Bob", 2));
    EXPECT_EQ(database->lastErrorCode(), SQLITE_BUSY);
    EXPECT_FALSE(QXResultSet::next(database->executeQuery("select * from players")));

    ASSERT_TRUE(other->commit());
    EXPECT_TRUE(add("Bob", 2));
    // Ann and one Bob: the refused insert left nothing behind.
    EXPECT_EQ(playerCount(), 2);
}

TEST(BusyRetryTest, RetriesOnceMoreThanItsLimitOrForEver) {
    int calls = 0;
    // Calls 1 to 9 are busy and the tenth succeeds. A limit of 2 makes four calls, the first try
    // and three more; the unlimited run carries on from there and ends at call 10.
    const auto busyNineTimes = [&] { return ++calls <= 9 ? SQLITE_BUSY : SQLITE_OK; };
    EXPECT_EQ(retryWhileBusy(2, busyNineTimes), SQLITE_BUSY);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(retryWhileBusy(retryForever, busyNineTimes), SQLITE_OK);
}

TEST_F(QXDatabaseTest, StaysOpenWhileItCannotClose) {
    const auto copy = connect("copy.db");
    // SQLite refuses to close a connection while a backup that reads from it is unfinished. The
    // refused close has to leave the connection usable, and finishing the backup lets it close.
    sqlite3_backup* backup = sqlite3_backup_init(copy->sqliteHandle(), "main", database->sqliteHandle(), "main");
    database->setBusyRetryTimeout(2);
    EXPECT_FALSE(database->close());
    EXPECT_TRUE(database->goodConnection());
    sqlite3_backup_finish(backup);
    EXPECT_TRUE(database->close());
}

TEST_F(QXDatabaseTest, RefusesACallFromInsideAnExecution) {
    // Captures nothing, so that it converts to the C callback SQLite expects; the database travels
    // as user data. The result is 1 if the nested update was accepted and 2 if it was refused, and
    // the outer insert stores it.
    const auto reenter = [](sqlite3_context* context, int, sqlite3_value**) {
        auto* self = static_cast<QXDatabase*>(sqlite3_user_data(context));
        sqlite3_result_int(context, self->executeUpdate("delete from players") ? 1 : 2);
    };
    sqlite3_create_function(database->sqliteHandle(), "reenter", 0, SQLITE_UTF8, database.get(), reenter, nullptr,
                            nullptr);
    EXPECT_TRUE(database->executeUpdate("insert into players values ('Ann', reenter())"));
    EXPECT_EQ(database->intForQuery("select wins from players"), 2);
}

TEST_F(QXDatabaseTest, ReportsFaultySql) {
    QXError* error = nullptr;
    // A select is refused as an update, but no error object is made for it.
    EXPECT_FALSE(database->updateWithErrorAndBindings("select 1", &error));
    EXPECT_TRUE(database->validateSQL(text("select * from players"), &error));
    EXPECT_EQ(error, nullptr);

    EXPECT_FALSE(database->updateWithErrorAndBindings("delete from nobody", &error));
    ASSERT_NE(error, nullptr);
    // Clears the pointer as it reads it, so that the check after the next failure cannot pass on
    // the old error.
    EXPECT_EQ(std::exchange(error, nullptr)->code(), SQLITE_ERROR);
    EXPECT_TRUE(database->hadError());
    EXPECT_THAT(database->lastErrorMessage(), HasSubstr("nobody"));

    EXPECT_FALSE(database->validateSQL(text("selec"), &error));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->code(), SQLITE_ERROR);
    EXPECT_EQ(database->stringForQuery("selec"), "");
    // The SQL is valid here but the table is empty, so the answer is null without a fault.
    EXPECT_EQ(database->dataForQuery("select name from players"), nullptr);
    EXPECT_FALSE(database->executeUpdate(""));
}

TEST_F(QXDatabaseTest, OpensAndFailsCleanly) {
    // Reopens a connection that is already open, this time for reading only.
    ASSERT_TRUE(database->openWithFlags(SQLITE_OPEN_READONLY));
    EXPECT_FALSE(add("Ann", 1));

    // SQLite can create a database file but not the folder for it, so opening fails, and fails
    // again when repeated. The calls below have to cope with having no connection.
    database = QXDatabase::Create()->initWithPath(dataDirectory() / "missing/game.db");
    EXPECT_FALSE(database->open());
    EXPECT_FALSE(database->open());
    EXPECT_FALSE(database->goodConnection());
    EXPECT_FALSE(add("Ann", 1));
    EXPECT_EQ(database->changes(), 0);
    EXPECT_EQ(database->lastInsertRowId(), 0);
    EXPECT_FALSE(database->validateSQL(text("select 1"), nullptr));
}

TEST_F(QXDatabaseTest, AnswersQuestionsAboutTheSchema) {
    // The apostrophe in the table name would break a lookup that put the name between single
    // quotes unescaped.
    ASSERT_TRUE(database->executeUpdate("create table \"It's\" (Odd)"));
    EXPECT_TRUE(database->tableExists(text("pLAYERS")));
    EXPECT_TRUE(database->columnExistsInTableWithName(text("Wins"), text("PLAYERS")));
    EXPECT_TRUE(database->columnExistsColumnName(text("it's"), text("odd")));
    EXPECT_FALSE(database->columnExistsColumnName(text("players"), text("odd")));
    EXPECT_FALSE(database->hasOpenResultSets());

    std::vector<std::string> names;
    for (auto* rows = database->getSchema(); QXResultSet::next(rows);) names.push_back(rows->stringForColumn("name"));
    // Players was created first, so the rows come back ordered by name.
    EXPECT_THAT(names, testing::ElementsAre("It's", "Players"));
}

TEST_F(QXDatabaseTest, CopiesABundledFileOnceAndRemovesOnlyInsideItsFolder) {
    namespace fs = std::filesystem;
    add("Ann", 1);
    const fs::path bundle = dataDirectory() / "bundle";
    fs::create_directory(bundle);
    // The copy already holds Ann's row, which the final count relies on.
    fs::copy_file(database->sqlitePath(), bundle / "seed.db");
    FileUtils::getInstance()->addSearchPath(bundle);
    const fs::path folder = QXDatabase::databasesDirectory();
    database.reset();
    fs::remove_all(folder);

    QXDatabase::prepareDatabaseFile("seed.db");
    database = connect("seed.db");
    add("Bob", 2);
    // The file exists now and has to be left alone. Copying it again would lose Bob and bring the
    // count back to 1.
    QXDatabase::prepareDatabaseFile("seed.db");
    database = connect("seed.db");
    EXPECT_EQ(playerCount(), 2);

    database.reset();
    std::ofstream(folder / "../outside") << "kept";
    // This name leads out of the folder, so the file there has to survive, while seed.db is
    // removed.
    QXDatabase::removePrepareDatabaseFile("../outside");
    QXDatabase::removePrepareDatabaseFile("seed.db");
    EXPECT_TRUE(fs::is_empty(folder));
    EXPECT_TRUE(fs::exists(folder / "../outside"));
}

}  // namespace
}  // namespace qorvex
