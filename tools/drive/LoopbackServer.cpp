/*
 * Answers HTTP requests on a loopback port with scripted replies and records what arrived. One
 * thread accepts connections and starts a thread for each; that thread reads one request, records
 * it, takes the newest route for its path, sends the reply and closes. Routes, requests, open
 * connections and the stopping flag are shared under one mutex. One condition variable wakes both
 * the callers that wait for a request and the replies that wait for a release.
 */
#include "tools/drive/LoopbackServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace drive {
namespace {

constexpr std::chrono::seconds patience{60};
constexpr std::string_view endOfHead = "\r\n\r\n";
constexpr int notFound = 404;

std::string lowercase(std::string text) {
    for (char& character : text) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

std::string unescaped(std::string_view text) {
    std::string result;
    for (size_t index = 0; index < text.size(); ++index) {
        // Turns "a%20b+c" into "a b c". A "%" with fewer than two characters after it is kept: in
        // "a%2", 1 + 2 is not below the size 3.
        if (text[index] == '%' && index + 2 < text.size()) {
            unsigned char byte = 0;
            std::from_chars(text.data() + index + 1, text.data() + index + 3, byte, 16);
            result += static_cast<char>(byte);
            index += 2;
        } else {
            result += text[index] == '+' ? ' ' : text[index];
        }
    }
    return result;
}

/// Gives up silently when the client has gone.
void sendAll(int connection, std::string_view bytes) {
    while (!bytes.empty()) {
        // May take only a part of the bytes, hence the loop. Without MSG_NOSIGNAL a client that
        // has closed would raise SIGPIPE, which ends the process by default.
        const ssize_t count = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return;
        bytes.remove_prefix(count);
    }
}

bool receiveMore(int connection, std::string& bytes) {
    char buffer[4096];
    const ssize_t count = TEMP_FAILURE_RETRY(recv(connection, buffer, sizeof buffer, 0));
    if (count > 0) bytes.append(buffer, count);
    return count > 0;
}

LoopbackServer::Request parseHead(const std::string& head) {
    LoopbackServer::Request request;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream(line) >> request.method >> request.target;
    while (std::getline(lines, line)) {
        if (line.ends_with('\r')) line.pop_back();
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        // With an empty value the search returns npos; the minimum turns that into the line's
        // length, where `substr` gives "" instead of throwing.
        const size_t value = std::min(line.find_first_not_of(' ', colon + 1), line.size());
        request.headers[lowercase(line.substr(0, colon))] = line.substr(value);
    }
    return request;
}

std::optional<LoopbackServer::Request> receiveRequest(int connection) {
    std::string bytes;
    while (bytes.find(endOfHead) == std::string::npos) {
        if (!receiveMore(connection, bytes)) return std::nullopt;
    }
    const size_t headLength = bytes.find(endOfHead);
    LoopbackServer::Request request = parseHead(bytes.substr(0, headLength));
    request.body = bytes.substr(headLength + endOfHead.size());

    // Such a client may hold its body back until it gets this line, while the loop below waits for
    // that body.
    if (request.header("Expect") == "100-continue") sendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n");
    const size_t bodyLength = std::strtoul(request.header("Content-Length").c_str(), nullptr, 10);
    while (request.body.size() < bodyLength) {
        if (!receiveMore(connection, request.body)) return std::nullopt;
    }
    return request;
}

std::string headOf(const LoopbackServer::Reply& reply) {
    std::ostringstream head;
    head << "HTTP/1.1 " << reply.status << " Scripted\r\n";
    for (const auto& [name, value] : reply.headers) head << name << ": " << value << "\r\n";
    // The length is that of the full body even if `deliver` sends only half, which lets the client
    // notice a cut-off answer.
    head << "Content-Length: " << reply.body.size() << "\r\nConnection: close" << endOfHead;
    return head.str();
}

}  // namespace

std::string LoopbackServer::Request::path() const {
    return target.substr(0, target.find('?'));
}

std::string LoopbackServer::Request::query() const {
    const size_t mark = target.find('?');
    return mark == std::string::npos ? "" : target.substr(mark + 1);
}

std::string LoopbackServer::Request::parameter(const std::string& name) const {
    std::istringstream pairs(query());
    for (std::string pair; std::getline(pairs, pair, '&');) {
        // The value is unescaped only after the split at "&", so "a=x%26y" stays one pair and
        // yields "x&y". Of repeated names the first counts.
        if (pair.starts_with(name + '=')) return unescaped(pair.substr(name.size() + 1));
    }
    return "";
}

std::string LoopbackServer::Request::header(const std::string& name) const {
    const auto found = headers.find(lowercase(name));
    return found != headers.end() ? found->second : "";
}

LoopbackServer::Port::Port() : socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    // The port in `address` is 0, so the system picks a free one, and `getsockname` writes it back
    // for `number`.
    if (socket < 0 || bind(socket, generic, length) != 0 || getsockname(socket, generic, &length) != 0) {
        throw std::system_error(errno, std::generic_category(), "binding a loopback port");
    }
    number = ntohs(address.sin_port);
}

LoopbackServer::Port::~Port() {
    close(socket);
}

std::string LoopbackServer::Port::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(number) + target;
}

LoopbackServer::LoopbackServer() {
    // Only this port listens. `refusing_` stays bound without listening, which reserves its number
    // and makes connections to it fail.
    if (listen(listening_.socket, SOMAXCONN) != 0) throw std::system_error(errno, std::generic_category(), "listen");
    acceptThread_ = std::thread(&LoopbackServer::acceptConnections, this);
}

LoopbackServer::~LoopbackServer() {
    // Makes the blocked accept fail and so ends the accept thread. Once that is joined, nobody
    // adds to `connectionThreads_`, which can then be walked without the lock. The joins have to
    // stay outside the lock, because `serve` takes it to finish.
    shutdown(listening_.socket, SHUT_RDWR);
    acceptThread_.join();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        for (const int connection : openConnections_) shutdown(connection, SHUT_RDWR);
    }
    changed_.notify_all();
    for (std::thread& thread : connectionThreads_) thread.join();
}

std::string LoopbackServer::url(const std::string& target) const {
    return listening_.url(target);
}

std::string LoopbackServer::refusedUrl(const std::string& target) const {
    return refusing_.url(target);
}

void LoopbackServer::reply(const std::string& path, Reply reply) {
    respond(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void LoopbackServer::respond(const std::string& path, Responder responder) {
    const std::lock_guard lock(mutex_);
    // A deque keeps its elements in place when it grows at the end, so the pointers from `record`
    // stay valid without the lock.
    routes_.push_back({path, std::move(responder)});
}

void LoopbackServer::release(const std::string& path) {
    const std::lock_guard lock(mutex_);
    for (Route& route : routes_) {
        if (route.path == path) route.released = true;
    }
    changed_.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<LoopbackServer::Request> LoopbackServer::requests(const std::string& path) const {
    std::vector<Request> matching = requests();
    std::erase_if(matching, [&](const Request& request) { return request.path() != path; });
    return matching;
}

LoopbackServer::Request LoopbackServer::awaitRequest(size_t index) const {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, patience, [&] { return index < requests_.size(); })) {
        throw std::runtime_error("request " + std::to_string(index) + " never reached the loopback server");
    }
    return requests_[index];
}

void LoopbackServer::acceptConnections() {
    while (true) {
        const int connection = TEMP_FAILURE_RETRY(accept4(listening_.socket, nullptr, nullptr, SOCK_CLOEXEC));
        if (connection < 0) return;
        const std::lock_guard lock(mutex_);
        openConnections_.insert(connection);
        connectionThreads_.emplace_back(&LoopbackServer::serve, this, connection);
    }
}

void LoopbackServer::serve(int connection) {
    if (const auto request = receiveRequest(connection)) {
        if (const Route* route = record(*request)) {
            // The lock is not held here, so a responder may take its time or call the server's own
            // operations.
            deliver(connection, route->responder(*request), *route);
        } else {
            sendAll(connection, headOf({.status = notFound}));
        }
    }
    // Erasing and closing share one lock: the system may reuse a closed number, and the destructor
    // must not shut down a connection through a stale one.
    const std::lock_guard lock(mutex_);
    openConnections_.erase(connection);
    close(connection);
}

const LoopbackServer::Route* LoopbackServer::record(const Request& request) {
    const std::lock_guard lock(mutex_);
    requests_.push_back(request);
    // Wakes `awaitRequest` before the reply is made, so a caller can see a request whose reply is
    // still held.
    changed_.notify_all();
    const auto found = std::ranges::find(routes_.rbegin(), routes_.rend(), request.path(), &Route::path);
    return found != routes_.rend() ? &*found : nullptr;
}

void LoopbackServer::deliver(int connection, const Reply& reply, const Route& route) {
    if (reply.delivery == Delivery::Dropped) return;
    if (reply.delivery == Delivery::Held) awaitRelease(route);

    const std::string bytes = headOf(reply) + reply.body;
    // With a head of 80 bytes and a body of 11, the middle is 91 - 11 + 5 = 85: the head and 5
    // bytes go first, 6 bytes remain.
    const size_t middle = bytes.size() - reply.body.size() + reply.body.size() / 2;
    const bool isSplit = reply.delivery == Delivery::Stalled || reply.delivery == Delivery::CutOff;
    sendAll(connection, isSplit ? bytes.substr(0, middle) : bytes);
    if (reply.delivery != Delivery::Stalled) return;

    awaitRelease(route);
    sendAll(connection, bytes.substr(middle));
}

void LoopbackServer::awaitRelease(const Route& route) {
    std::unique_lock lock(mutex_);
    // Returns at once if the route was released beforehand. On stopping it returns too, and
    // `sendAll` then gives up on the connection that was shut down.
    changed_.wait(lock, [&] { return stopping_ || route.released; });
}

}  // namespace drive
