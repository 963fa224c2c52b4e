// Replays the community's mix of queries and writes from many players at once against a server on this machine, and
// prints each statement's median and 99th percentile. Every client stops after its count of operations or at the
// deadline, whichever comes first; the server is reached on loopback alone.
#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/bench/load/LocalFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// The kinds' order in the local index, which the server's ordering repeats.
constexpr char serverKind[] =
    "CASE jsonb_typeof(d.members -> $F) WHEN 'boolean' THEN 0 WHEN 'number' THEN 1 WHEN 'string' THEN 2 WHEN 'array' "
    "THEN 4 ELSE 5 END";
// The largest signed 64-bit value, as text. Statements end in a LIMIT placeholder even where the
// query wants every row, and this value cuts nothing off.
constexpr char noLimit[] = "9223372036854775807";
constexpr char sets[] = "items_en";
constexpr char counters[] = "SC1_share_code_count_2026_12_";

// The values index `names`, `mix`, `queries` and each client's times, so all of them must keep
// this order. The first eight, `title` to `counter`, are the reads that have an entry in
// `queries`; the three writes come after them, and `operationCount` stays last because it sizes
// the arrays.
enum Operation { title, tag, place, ranking, myList, popular, feed, counter, upload, like, count, operationCount };
constexpr std::array<const char*, operationCount> names{
    "title", "tag", "place", "ranking", "my list", "popular codes", "feed", "counter", "upload", "like", "count up"};
// How many of every hundred operations are of each kind: mostly reading, as players browse far more than they write.
constexpr std::array<int, operationCount> mix{10, 10, 10, 15, 10, 10, 15, 10, 4, 4, 2};

// Replaces each $F in order by the next placeholder number, so that the statements read like the ones the game builds.
std::string numbered(std::string sql) {
    // Each placeholder gets a number of its own, so "a = $F AND b = $F" becomes "a = $1 AND b =
    // $2", and a value that a statement uses twice must be passed twice.
    int next = 1;
    // `at` stays on the dollar sign while the one letter after it is replaced, and the increment
    // then steps past that sign, so none is found twice.
    for (std::size_t at = 0; (at = sql.find('$', at)) != std::string::npos; ++at) {
        std::string number = std::to_string(next++);
        sql.replace(at + 1, 1, number);
    }
    return sql;
}

// Sorts by the kind of value first and by the value within a kind, both descending. It holds two
// placeholders, both for the same field name, and leaves a trailing comma for the id that breaks
// ties.
std::string orderedBy() {
    return std::string(serverKind) + " DESC, d.members -> $F DESC, ";
}

// The start that most document queries share. Its only placeholder is the collection, which is
// therefore $1, and the pieces appended to it rely on the alias d.
constexpr char documents[] =
    "SELECT d.id, community.listed_members(d.members) FROM community.readable_documents AS d WHERE d.collection = $F";
// Takes a field name and then a value in JSON. A string must arrive with its double quotes, which
// is what `Client::quoted` adds.
constexpr char equal[] = " AND d.members -> $F = $F::jsonb";

// The statements that the game's server store sends, in its words, for each query shape.
const std::array<std::string, 8> queries{
    numbered(std::string(documents) + equal + " ORDER BY d.id COLLATE \"C\" LIMIT $F"),
    numbered(std::string(documents) +
             " AND d.members @> jsonb_build_object($F::text, jsonb_build_array($F::jsonb)) ORDER BY d.id COLLATE "
             "\"C\" LIMIT $F"),
    numbered("SELECT id, community.listed_members(members) FROM community.readable_documents WHERE collection = $F "
             "AND members ? "
             "'firestore_geo_point' AND members -> 'firestore_geo_point' ->> 'key' = $F AND members -> "
             "'firestore_geo_point' -> 'latitude' BETWEEN $F::jsonb AND $F::jsonb AND (community.place_of(members) "
             "<@ $F::box OR community.place_of(members) <@ $F::box OR community.place_of(members) IS NULL) ORDER BY "
             "id COLLATE \"C\""),
    // A category's sets of at least so many likes this year, as the ranking asks.
    numbered("SELECT l.id, community.listed_members(d.members) FROM community.readable_likes AS l JOIN "
             "community.readable_documents AS d ON "
             "d.collection = l.collection AND d.id = l.id WHERE d.collection = $F AND l.collection = $F AND l.year = "
             "$F AND l.count >= $F::jsonb::numeric AND l.category = $F ORDER BY l.id COLLATE \"C\" LIMIT $F"),
    numbered(std::string(documents) + equal + " ORDER BY d.id COLLATE \"C\" LIMIT $F"),
    numbered(std::string(documents) + " AND d.members -> $F IS NOT NULL ORDER BY " + orderedBy() +
             "d.id COLLATE \"C\" LIMIT $F"),
    numbered(std::string(documents) + equal + " AND d.members -> $F IS NOT NULL ORDER BY " + orderedBy() +
             "d.id COLLATE \"C\" LIMIT $F"),
    numbered(std::string(documents) + equal + " ORDER BY d.id COLLATE \"C\" LIMIT $F"),
};

constexpr double earthRadiusKilometres = 6371.0088;
constexpr double pi = 3.14159265358979323846;

// The boxes of longitude and latitude that the store asks for around a place, as it computes them: the band of
// latitudes, narrowed to the longitudes that the circle reaches, split at the date line; the whole band near a pole.
std::array<std::string, 2> boxesAround(double latitude, double longitude, double band) {
    // Writes a box as PostgreSQL reads it, two corners of x and y, with longitude as x and
    // latitude as y.
    auto box = [](double west, double south, double east, double north) {
        return "((" + std::to_string(west) + "," + std::to_string(south) + "),(" + std::to_string(east) + "," +
               std::to_string(north) + "))";
    };
    const double south = latitude - band, north = latitude + band;
    // The sine of the widest longitude that the circle reaches. Meridians draw together away from
    // the equator: at latitude 60 the cosine is 0.5, so a band of 0.18 degrees reaches about 0.36
    // degrees to each side.
    const double ratio = std::sin(band * pi / 180) / std::cos(latitude * pi / 180);
    // A ratio of 1 or more has no arcsine that would bound the circle, as it then holds a pole.
    // The test is negated as a whole so that a NaN, which fails every comparison, takes the whole
    // band too.
    if (!(north < 90 && south > -90 && ratio < 1)) return {box(-180, south, 180, north), box(-180, south, 180, north)};
    const double reach = std::asin(ratio) * 180 / pi + 1e-7;
    const double west = longitude - reach, east = longitude + reach;
    // A circle at longitude -179.9 with a reach of 0.2 starts at -180.1, so it becomes one box
    // from 179.9 to 180 and one from -180 to -179.7. The next line mirrors this for the eastern
    // side.
    if (west < -180) return {box(west + 360, south, 180, north), box(-180, south, east, north)};
    if (east > 180) return {box(west, south, 180, north), box(-180, south, east - 360, north)};
    // The statement has two box placeholders, so a circle that crosses nothing passes its box
    // twice. The two tests are joined by OR, so no row comes back twice.
    return {box(west, south, east, north), box(west, south, east, north)};
}

// What the command line sets, on top of these defaults. `sets` starts at 0, which `main` refuses,
// so it has to be given; `operations` counts for each client, not for the whole run.
struct Options {
    std::string port;
    std::string rootCertificate;
    std::string localFile;
    int clients = 1;
    int players = 1;
    long sets = 0;
    long operations = 1000;
    double seconds = 30;
};

// Thrown when a client cannot connect, with libpq's message, and caught in `main`.
struct Failure {
    std::string what;
};

// One connection and the state that goes with it. A client is used by one thread at a time, as
// libpq allows no two threads on one connection at once, and it cannot be copied because it owns
// that connection.
class Client {
public:
    // The seed depends on the number alone, so a client draws from the same random sequence in
    // each run, while different clients draw from different ones.
    Client(const Options& options, int number) : options(options), number(number), random(number * 7919 + 1) {
        // Clients share players in turn when there are more of them: with 3 players, clients 0, 1,
        // 2 and 3 sign in as load1, load2, load3 and load1.
        player = "load" + std::to_string(number % options.players + 1);
        // Loopback alone: the host is fixed here, and the password comes from the password file. No statement outlasts
        // the run.
        std::string settings = "host=127.0.0.1 port=" + options.port + " dbname=ladder user=" + player +
                               " sslmode=verify-full sslrootcert='" + options.rootCertificate +
                               "' options='-c statement_timeout=" + std::to_string(long(options.seconds * 1000)) + "'";
        connection = PQconnectdb(settings.c_str());
        if (PQstatus(connection) != CONNECTION_OK) throw Failure{PQerrorMessage(connection)};
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
    ~Client() { PQfinish(connection); }

    // Runs the mix until the count is done or the deadline passes; each operation's time is kept by its kind.
    void run(Clock::time_point deadline, std::array<std::vector<double>, operationCount>& times,
             std::atomic<long>& failures) {
        // Holds each kind as often as `mix` says, a hundred entries in all.
        std::vector<Operation> deck;
        for (int kind = 0; kind < operationCount; ++kind) deck.insert(deck.end(), mix[kind], Operation(kind));
        // The deadline is checked between operations only, so one that has begun is finished,
        // within the server's statement timeout.
        for (long done = 0; done < options.operations && Clock::now() < deadline; ++done) {
            // A fresh shuffle for each hundred keeps the shares exact and varies the order: a full
            // run of 1000 operations holds exactly 150 feeds.
            if (done % deck.size() == 0) std::shuffle(deck.begin(), deck.end(), random);
            Operation operation = deck[done % deck.size()];
            Clock::time_point start = Clock::now();
            // `failures` is shared by all threads and so is atomic. A failed operation is timed
            // and counted like the others.
            if (!perform(operation)) ++failures;
            times[operation].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }

private:
    // The distribution includes both of its ends, so this yields 0 to bound - 1, and the bound
    // must be at least 1.
    long pick(long bound) { return std::uniform_int_distribution<long>(0, bound - 1)(random); }
    // Makes a JSON string without escaping anything, so the text must hold no quote, backslash or
    // control character.
    std::string quoted(const std::string& text) { return '"' + text + '"'; }

    // Only for the eight reads: the operation's value is the index into `queries`, and the
    // arguments must follow the order of that statement's placeholders.
    bool select(Operation operation, const std::vector<std::string>& arguments) {
        return execute(queries[operation], arguments);
    }

    // Sends every argument as text and leaves its type to the server, which is why the statements
    // cast where they need JSON or a box. Where `first` is given, it receives the second column of
    // the first row, and stays unchanged when no row comes back.
    bool execute(const std::string& sql, const std::vector<std::string>& arguments, std::string* first = nullptr) {
        std::vector<const char*> values;
        values.reserve(arguments.size());
        // These are pointers into the caller's strings, which must stay alive and unchanged until
        // the call returns.
        for (const std::string& argument : arguments) values.push_back(argument.c_str());
        PGresult* result =
            PQexecParams(connection, sql.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
        ExecStatusType status = PQresultStatus(result);
        bool ok = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
        // The short circuit lets `reported` count failures only, and at most three messages a
        // client keep a failing run from flooding the terminal.
        if (!ok && reported++ < 3) std::fprintf(stderr, "%s: %s", player.c_str(), PQresultErrorMessage(result));
        // The value belongs to the result, so it is copied before `PQclear` frees it.
        if (ok && first && PQntuples(result) > 0) *first = PQgetvalue(result, 0, 1);
        PQclear(result);
        return ok;
    }

    // A write's id as the game makes one; the write sends it with a digest, as one that no note waits for.
    const std::string& nextWriteId() {
        // The client's number tells apart clients that share a player, and `writes` tells apart
        // one client's writes. The result is a reference to the member, which the next call
        // overwrites.
        writeId = player + "-" + std::to_string(number) + "-" + std::to_string(++writes) + "-" +
                  std::to_string(Clock::now().time_since_epoch().count());
        return writeId;
    }

    // A like as the game sends it: the count one more than the set's screen read it, which the server sets in the one
    // statement that also records the write's id.
    bool vote(const char* collection, const std::string& id, const std::string& field) {
        // Stays empty when no document has the id, and that counts as a failure. The read and the
        // write are timed together as one operation.
        std::string members;
        if (!execute("SELECT id, members::text FROM community.readable_documents WHERE collection = $1 AND id = $2",
                     {collection, id}, &members) ||
            members.empty())
            return false;
        // The matches point into `members`, which must therefore outlive them.
        std::smatch found;
        // Follows the way PostgreSQL prints jsonb, with one space after the colon. The field's
        // name becomes part of the pattern, so it must hold no character that is special there.
        std::regex number("\"" + field + "\": ([0-9]+)");
        if (!std::regex_search(members, found, number)) return false;
        // A count read as 41 is sent as 42.
        return update(collection, id,
                      "[{\"step\": \"set\", \"field\": \"" + field +
                          "\", \"value\": " + std::to_string(std::stol(found[1]) + 1) + "}]");
    }

    bool update(const char* collection, const std::string& id, const std::string& patch) {
        const std::string& write = nextWriteId();
        return execute("SELECT community.update_document($1, $2, $3::jsonb, $4, $5, false)",
                       {collection, id, patch, write, write});
    }

    bool perform(Operation operation) {
        // Drawn for each operation, also for those that have no use for it, and between 0 and sets
        // - 1.
        long set = pick(options.sets);
        switch (operation) {
        case title: return select(title, {sets, "title", quoted("title " + std::to_string(set)), noLimit});
        // Set 4217 leads to tag217, so at most a thousand tags are asked for.
        case tag: return select(tag, {sets, "tags", quoted("tag" + std::to_string(set % 1000)), noLimit});
        case place: {
            // Steps of a thousandth of a degree, from -80 to 79.999, and below from -180 to
            // 179.999, so circles at the date line do occur.
            const double latitude = double(pick(160000)) / 1000 - 80;
            const double longitude = double(pick(360000)) / 1000 - 180;
            // A 20 km radius, and the margin that the store adds.
            const double band = 20 / earthRadiusKilometres * 180 / pi + 1e-9;
            const auto boxes = boxesAround(latitude, longitude, band);
            return select(place, {sets, "location", std::to_string(latitude - band), std::to_string(latitude + band),
                                  boxes[0], boxes[1]});
        }
        case ranking: {
            // Set 47 leads to category7, one of twenty.
            const std::string category = "category" + std::to_string(set % 20);
            // The collection is passed twice, once for the documents and once for the likes that
            // are joined to them; then come the year, the least count, the category and the limit.
            return select(ranking, {sets, sets, "2026", "0", category, "100"});
        }
        case myList: return select(myList, {sets, "uid", quoted(player), noLimit});
        // The field's name fills three placeholders: the test that it is present, the kind to sort
        // by, and the value to sort by.
        case popular: return select(popular, {counters, "count", "count", "count", "50"});
        case feed: return select(feed, {sets, "language", quoted("en"), "timestamp", "timestamp", "timestamp", "50"});
        case counter:
            // About one code for every ten sets: 1000 sets give code0 to code100. The added 1
            // keeps the divisor above zero when there are fewer than ten sets.
            return select(counter, {counters, "share_code",
                                    quoted("code" + std::to_string(set % (options.sets / 10 + 1))), noLimit});
        case upload: {
            // Must come before the members are built, as it raises `writes`, from which the
            // timestamp is made: with 1000 sets, a client's first write gets 1001.
            const std::string& write = nextWriteId();
            std::string id = "upload-" + write;
            std::string members = "{\"title\": \"new " + id + "\", \"tags\": [\"tag" + std::to_string(set % 1000) +
                                  "\"], \"uid\": \"" + player +
                                  "\", \"language\": \"en\", \"item_category\": \"category1\", "
                                  "\"like_count_2026\": 0, \"timestamp\": " +
                                  std::to_string(options.sets + writes) + "}";
            return execute("SELECT community.add_document($1, $2, $3::jsonb, $4, $5, false)",
                           {sets, id, members, write, write});
        }
        case like: return vote(sets, "set" + std::to_string(set), "like_count_2026");
        // A code's counter, as the game counts a use of it: an increment, which the server applies to what it holds.
        case count:
            // Draws from the same code numbers as the `counter` read. Unlike a like, it needs no
            // read first.
            return update(counters, "code" + std::to_string(set % (options.sets / 10 + 1)),
                          R"([{"step": "increment", "field": "count", "by": 1}])");
        // Not an operation; it is listed so that the switch names every enumerator.
        case operationCount: break;
        }
        return false;
    }

    // A reference, so the options must outlive the client; in `main` they do.
    const Options& options;
    int number;
    std::mt19937_64 random;
    std::string player;
    PGconn* connection = nullptr;
    long writes = 0;
    std::string writeId;
    int reported = 0;
};

// Takes the element at fraction * size, rounded down: of 100 times, 0.5 gives index 50, and of 10
// times, 0.99 gives index 9, the slowest. It reorders the vector, and gives 0 for a kind that
// never ran.
double percentile(std::vector<double>& times, double fraction) {
    if (times.empty()) return 0;
    std::size_t at = std::min(times.size() - 1, std::size_t(fraction * double(times.size())));
    // Puts only this one element where a full sort would, which is cheaper than sorting them all.
    std::nth_element(times.begin(), times.begin() + long(at), times.end());
    return times[at];
}

void usage(const char* program) {
    std::fprintf(stderr,
                 "Usage: %s --port N --root-certificate FILE --sets N [--clients N] [--players N] [--operations N] "
                 "[--seconds S]\n"
                 "       %s --local-file PATH --sets N [--players N] [--operations N]\n"
                 "Players are load1 ... loadN, with their passwords in the file that PGPASSFILE names.\n",
                 program, program);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // Options come in pairs of name and value. When an option is repeated, the last one counts.
    for (int at = 1; at + 1 < argc; at += 2) {
        std::string_view name = argv[at];
        const char* value = argv[at + 1];
        if (name == "--port")
            options.port = value;
        else if (name == "--root-certificate")
            options.rootCertificate = value;
        else if (name == "--local-file")
            options.localFile = value;
        else if (name == "--clients")
            options.clients = std::atoi(value);
        else if (name == "--players")
            options.players = std::atoi(value);
        else if (name == "--sets")
            options.sets = std::atol(value);
        else if (name == "--operations")
            options.operations = std::atol(value);
        else if (name == "--seconds")
            options.seconds = std::atof(value);
        else
            return usage(argv[0]), 2;
    }
    // With the program's name, complete pairs make `argc` odd, so an even count means a name
    // without its value. `atoi` and `atol` give 0 for a word that is no number, which the checks
    // on sets, clients and players then refuse.
    if (argc % 2 == 0 || (options.port.empty() && options.localFile.empty()) || options.sets <= 0 ||
        options.clients <= 0 || options.players <= 0 || options.clients > 1000 || options.seconds <= 0 ||
        options.seconds > 3600)
        return usage(argv[0]), 2;

    // A local file wins over a port: the server is then not contacted at all.
    if (!options.localFile.empty()) {
        try {
            load::measureLocalFile(options.localFile, options.sets, options.players, options.operations);
            return 0;
        } catch (const load::LocalFailure& failure) {
            std::fprintf(stderr, "%s: %s\n", argv[0], failure.what.c_str());
            return 1;
        }
    }
    try {
        // All clients connect here, one after another and before the clock starts, so connecting
        // is in no figure. They sit behind pointers because a `Client` can be neither copied nor
        // moved.
        std::vector<std::unique_ptr<Client>> clients;
        clients.reserve(std::size_t(options.clients));
        for (int number = 0; number < options.clients; ++number)
            clients.push_back(std::make_unique<Client>(options, number));
        // Each thread writes to its own entry alone, and the outer vector keeps its size from here
        // on, so no lock is needed.
        std::vector<std::array<std::vector<double>, operationCount>> times(clients.size());
        std::atomic<long> failures = 0;
        Clock::time_point start = Clock::now();
        Clock::time_point deadline =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
        {
            // A `jthread` joins when it is destroyed, so the end of this block waits for every
            // client. The times may be read only after that.
            std::vector<std::jthread> threads;
            // `at` is captured by value because the loop goes on changing it while the threads
            // start.
            for (std::size_t at = 0; at < clients.size(); ++at)
                threads.emplace_back([&, at] { clients[at]->run(deadline, times[at], failures); });
        }
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        long total = 0;
        std::printf("%-14s %10s %10s %10s\n", "operation", "count", "median ms", "p99 ms");
        for (int kind = 0; kind < operationCount; ++kind) {
            std::vector<double> all;
            // The percentiles are taken over the operations of all clients together, not averaged
            // from each client's own.
            for (auto& client : times) all.insert(all.end(), client[kind].begin(), client[kind].end());
            total += long(all.size());
            double median = percentile(all, 0.5), high = percentile(all, 0.99);
            std::printf("%-14s %10zu %10.2f %10.2f\n", names[kind], all.size(), median, high);
        }
        // The rate divides all operations, failed ones included, by the time until the last client
        // stopped: 30000 in 10 seconds print as 3000.
        std::printf("%-14s %10ld %10.0f ops/s, %ld failed\n", "all", total, double(total) / elapsed, failures.load());
        return failures == 0 ? 0 : 1;
    } catch (const Failure& failure) {
        // No line break is added, as libpq ends its messages with one.
        std::fprintf(stderr, "%s: %s", argv[0], failure.what.c_str());
        return 1;
    }
}
