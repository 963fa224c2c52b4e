// The same sets in the local store's tables, and its statements for the same queries, timed from one reader: what
// the game pays on one phone for what the server answers for many.
#include "tools/bench/load/LocalFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace load {
namespace {

using Clock = std::chrono::steady_clock;

// The kinds of the local index: a number, a text, and an element of an array.
constexpr int number = 1;
constexpr int text = 2;
// Elements of an array get kinds above 16, here 18, so the feed query's `kind < 16` leaves them
// out.
constexpr int textElement = 16 + text;

// Owns one prepared statement. Copying is barred because two owners would finalize the same
// handle, and each object must be gone before its database is closed.
struct Statement {
    sqlite3_stmt* statement = nullptr;
    Statement(sqlite3* database, const std::string& sql) {
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            throw LocalFailure{sqlite3_errmsg(database)};
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }
};

void run(sqlite3* database, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied before it is freed and thrown.
        std::string what = error ? error : "failed";
        sqlite3_free(error);
        throw LocalFailure{what};
    }
}

// Binds each argument, a text or a whole number as the local store binds them.
struct Argument {
    std::string text;
    long long number = 0;
    bool isText = true;
    Argument(std::string text) : text(std::move(text)) {}
    // Lets a literal in a braced list become an `Argument` directly; going through `std::string`
    // would take two user-defined conversions, which the language does not chain.
    Argument(const char* text) : text(text) {}
    Argument(long long number) : number(number), isText(false) {}
    // Without this overload the literal 0 in the ranking query would fit both `long long` and
    // `const char*`, and the call would be ambiguous.
    Argument(int number) : number(number), isText(false) {}
};

// Runs the statement to its end and returns the number of rows. The reset comes first because
// SQLite refuses new bindings on a statement that is still under way.
long step(Statement& statement, const std::vector<Argument>& arguments) {
    sqlite3_reset(statement.statement);
    for (int at = 0; at < int(arguments.size()); ++at) {
        const Argument& argument = arguments[std::size_t(at)];
        if (argument.isText)
            sqlite3_bind_text(statement.statement, at + 1, argument.text.c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(statement.statement, at + 1, argument.number);
    }
    long rows = 0;
    int result;
    while ((result = sqlite3_step(statement.statement)) == SQLITE_ROW) ++rows;
    // The loop also stops on an error, so any result but `SQLITE_DONE` is thrown.
    if (result != SQLITE_DONE) throw LocalFailure{sqlite3_errmsg(sqlite3_db_handle(statement.statement))};
    return rows;
}

// Writes one document and up to eight index entries per set, all in one transaction, so that the
// disk is not synchronised for each insert.
void fill(sqlite3* database, long sets, int players) {
    run(database,
        "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
        "CREATE TABLE documents (collection TEXT NOT NULL, id TEXT NOT NULL, members TEXT NOT NULL, "
        "PRIMARY KEY (collection, id));"
        "CREATE TABLE document_index (collection TEXT, field TEXT, kind INTEGER, value, id TEXT, "
        "PRIMARY KEY (collection, field, kind, value, id)) WITHOUT ROWID;"
        "BEGIN");
    Statement document(database, "INSERT INTO documents VALUES (?, ?, ?)");
    // A set's two tags can be the same, as for set 0, which has tag0 twice. The second entry would
    // break the primary key, so it is ignored.
    Statement entry(database, "INSERT OR IGNORE INTO document_index VALUES (?, ?, ?, ?, ?)");
    // There is one tag for every ten sets, and at least one, since the remainders below divide by
    // this.
    long vocabulary = std::max(sets / 10, 1L);
    for (long i = 0; i < sets; ++i) {
        std::string id = "set" + std::to_string(i);
        // The first 20 sets per player are dealt out in turn, the rest in runs of 20. With 100
        // players, set 250 goes to load51 and set 2000 to user100. With no players the test fails
        // before the remainder is taken.
        std::string owner =
            i < long(players) * 20 ? "load" + std::to_string(i % players + 1) : "user" + std::to_string(i / 20);
        std::string tags[] = {"tag" + std::to_string(i % vocabulary), "tag" + std::to_string(i * 7 % vocabulary)};
        std::string members = "{\"title\":\"title " + std::to_string(i) + "\",\"tags\":[\"" + tags[0] + "\",\"" +
                              tags[1] + "\"],\"like_count_2026\":" + std::to_string(i % 500) +
                              ",\"item_category\":\"category" + std::to_string(i % 20) +
                              "\",\"language\":\"en\",\"timestamp\":" + std::to_string(i) + ",\"uid\":\"" + owner +
                              "\"}";
        step(document, {"items_en", id, members});
        auto add = [&](const char* field, int kind, const Argument& value) {
            sqlite3_reset(entry.statement);
            // SQLite may keep pointers to the literals, which outlive the statement, but it must
            // copy the id and the value.
            sqlite3_bind_text(entry.statement, 1, "items_en", -1, SQLITE_STATIC);
            sqlite3_bind_text(entry.statement, 2, field, -1, SQLITE_STATIC);
            sqlite3_bind_int(entry.statement, 3, kind);
            if (value.isText)
                sqlite3_bind_text(entry.statement, 4, value.text.c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(entry.statement, 4, value.number);
            sqlite3_bind_text(entry.statement, 5, id.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(entry.statement) != SQLITE_DONE) throw LocalFailure{sqlite3_errmsg(database)};
        };
        add("title", text, "title " + std::to_string(i));
        add("tags", textElement, tags[0]);
        add("tags", textElement, tags[1]);
        add("like_count_2026", number, (long long)(i % 500));
        add("item_category", text, "category" + std::to_string(i % 20));
        add("language", text, "en");
        add("timestamp", number, (long long)i);
        add("uid", text, owner);
    }
    // The second index is built once the rows are in, which spares its upkeep at each insert.
    // `ANALYZE` then gathers the statistics that the query planner uses.
    run(database,
        "COMMIT; CREATE INDEX document_index_by_id ON document_index (collection, id, field, kind, value);"
        "ANALYZE");
}

}  // namespace

// Builds a fresh database at `path`, then times each query shape and prints its count, median and
// 99th percentile. `sets` must be at least 1, or there is no set to draw.
void measureLocalFile(const std::string& path, long sets, int players, long operations) {
    // Tables left by an earlier run would make `CREATE TABLE` fail.
    std::remove(path.c_str());
    sqlite3* database = nullptr;
    if (sqlite3_open(path.c_str(), &database) != SQLITE_OK) throw LocalFailure{"cannot open " + path};
    try {
        fill(database, sets, players);
        // As the local store builds them: the first term finds the candidates, the rest check them.
        const std::string from = "SELECT documents.id, documents.members FROM ";
        const std::string equal =
            "term0.collection = ? AND term0.field = ? AND term0.kind = ? AND term0.value = ? AND ";
        struct Shape {
            const char* name;
            std::string sql;
            std::vector<Argument> (*arguments)(long set, long sets);
        };
        // `CROSS JOIN` makes SQLite nest the tables in the order written, so term0 leads.
        // Arguments must follow the order of the question marks.
        const std::vector<Shape> shapes{
            {"title",
             from + "document_index AS term0 CROSS JOIN documents WHERE " + equal +
                 "documents.id = term0.id AND documents.collection = ? ORDER BY term0.id LIMIT ?",
             [](long set, long) -> std::vector<Argument> {
                 // In SQLite a limit of -1 means no limit.
                 return {"items_en", "title", text, "title " + std::to_string(set), "items_en", -1};
             }},
            {"tag",
             from + "document_index AS term0 CROSS JOIN documents WHERE " + equal +
                 "documents.id = term0.id AND documents.collection = ? ORDER BY term0.id LIMIT ?",
             [](long set, long sets) -> std::vector<Argument> {
                 // The same vocabulary size as in `fill`, so the tag exists: with 1,000 sets, set
                 // 250 asks for tag50.
                 return {"items_en", "tags", textElement, "tag" + std::to_string(set % std::max(sets / 10, 1L)),
                         "items_en", -1};
             }},
            {"ranking",
             from + "document_index AS term0 CROSS JOIN document_index AS term1 CROSS JOIN documents WHERE " + equal +
                 "term1.collection = ? AND term1.field = ? AND term1.kind = ? AND term1.value >= ? AND "
                 "term1.id = term0.id AND documents.id = term0.id AND documents.collection = ? ORDER BY term0.id "
                 "LIMIT ?",
             [](long set, long) -> std::vector<Argument> {
                 // No like count is below 0, so the second term turns nothing away, yet it is
                 // checked for each candidate.
                 return {"items_en", "item_category",
                         text,       "category" + std::to_string(set % 20),
                         "items_en", "like_count_2026",
                         number,     0,
                         "items_en", 100};
             }},
            {"my list",
             from + "document_index AS term0 CROSS JOIN documents WHERE " + equal +
                 "documents.id = term0.id AND documents.collection = ? ORDER BY term0.id LIMIT ?",
             [](long set, long) -> std::vector<Argument> {
                 return {"items_en", "uid", text, "load" + std::to_string(set % 100 + 1), "items_en", -1};
             }},
            {"feed",
             from + "document_index AS term0 CROSS JOIN document_index AS term1 CROSS JOIN documents WHERE " + equal +
                 "term1.collection = ? AND term1.field = ? AND term1.kind < ? AND term1.id = term0.id AND "
                 "documents.id = term0.id AND documents.collection = ? ORDER BY term1.kind DESC, term1.value DESC, "
                 "term0.id LIMIT ?",
             [](long, long) -> std::vector<Argument> {
                 // Every set is in English, so all of them are candidates and are sorted before
                 // the limit cuts them to 50. With 1,000 sets, timestamps 999 down to 950 remain.
                 return {"items_en", "language", text, "en", "items_en", "timestamp", 16, "items_en", 50};
             }},
        };
        std::mt19937_64 random(1);
        std::printf("%-14s %10s %10s %10s   (the local file, one reader)\n", "operation", "count", "median ms",
                    "p99 ms");
        for (const Shape& shape : shapes) {
            Statement statement(database, shape.sql);
            std::vector<double> times;
            // The deadline is tested between queries, so a slow shape stops early with a smaller
            // count, and its last query may overrun.
            Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
            for (long done = 0; done < operations && Clock::now() < deadline; ++done) {
                long set = std::uniform_int_distribution<long>(0, sets - 1)(random);
                Clock::time_point start = Clock::now();
                // The time covers building and binding the arguments as well as stepping through
                // the rows.
                step(statement, shape.arguments(set, sets));
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
            std::sort(times.begin(), times.end());
            // Takes the sorted time at the truncated position: of five times, 0.5 picks index 2
            // and 0.99 index 4. It gives 0 when nothing ran.
            auto at = [&](double fraction) {
                return times.empty() ? 0.0
                                     : times[std::min(times.size() - 1, std::size_t(fraction * double(times.size())))];
            };
            std::printf("%-14s %10zu %10.2f %10.2f\n", shape.name, times.size(), at(0.5), at(0.99));
        }
    } catch (...) {
        // Unwinding has finalized the statements by now; `sqlite3_close` would refuse to close
        // while one was open.
        sqlite3_close(database);
        throw;
    }
    sqlite3_close(database);
}

}  // namespace load
