#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace drive {

/// A real HTTP server on a free loopback port, which answers as it is told and remembers what it was asked.
///
///     LoopbackServer server;
///     server.reply("/notices/", {.body = R"({"data":[]})"});
///     load(server.url("/notices/?page=1"));
///
/// A path that has no reply answers 404. Any thread may call any operation. Destroying the server drops the
/// connections that are still open.
class LoopbackServer {
public:
    enum class Delivery {
        Whole,
        Held,     ///< Nothing is sent until `release`.
        Stalled,  ///< The second half of the body waits for `release`.
        CutOff,   ///< The connection closes after half of the body that it announced.
        Dropped,  ///< The connection closes without an answer.
    };

    struct Reply {
        int status = 200;
        std::string body{};
        std::map<std::string, std::string> headers{};
        Delivery delivery = Delivery::Whole;
    };

    struct Request {
        std::string method;
        /// The path with its query, as it was sent.
        std::string target;
        /// By lower-case name.
        std::map<std::string, std::string> headers;
        std::string body;

        std::string path() const;
        /// What follows the first "?", still escaped.
        std::string query() const;
        /// One value of the query, unescaped; empty when there is none.
        std::string parameter(const std::string& name) const;
        /// The name may be in any case; empty when there is no such header.
        std::string header(const std::string& name) const;
    };

    /// Runs on the connection's own thread.
    using Responder = std::function<Reply(const Request&)>;

    LoopbackServer();
    ~LoopbackServer();

    /// "http://127.0.0.1:port" followed by `target`.
    std::string url(const std::string& target = "") const;
    /// The same for a port that refuses every connection.
    std::string refusedUrl(const std::string& target = "") const;

    /// Answers every request for `path`, whatever its method and query, until the path is given another reply.
    void reply(const std::string& path, Reply reply);
    void respond(const std::string& path, Responder responder);

    /// Lets the held and stalled replies of `path` go on, also those that have not been asked for yet.
    void release(const std::string& path);

    /// In the order of their arrival.
    std::vector<Request> requests() const;
    std::vector<Request> requests(const std::string& path) const;

    /// Blocks until the request with this index has arrived. Throws if it never does.
    Request awaitRequest(size_t index = 0) const;

private:
    /// A socket that is bound to a free loopback port.
    struct Port {
        Port();
        ~Port();
        Port(const Port&) = delete;
        Port& operator=(const Port&) = delete;

        std::string url(const std::string& target) const;

        int socket;
        int number;
    };

    struct Route {
        std::string path;
        Responder responder;
        bool released = false;
    };

    void acceptConnections();
    void serve(int connection);
    const Route* record(const Request& request);
    void deliver(int connection, const Reply& reply, const Route& route);
    void awaitRelease(const Route& route);

    const Port listening_;
    const Port refusing_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    /// The last one of a path answers; earlier ones stay for the replies that they still hold.
    std::deque<Route> routes_;
    std::vector<Request> requests_;
    std::set<int> openConnections_;
    bool stopping_ = false;

    std::vector<std::thread> connectionThreads_;
    std::thread acceptThread_;
};

}  // namespace drive
