/*
 * Passes bytes between clients and a server on loopback from one background thread, which polls
 * the listening socket, a wake pipe and both sockets of each connection. The constructor opens the
 * listener and starts that thread; the destructor writes to the pipe and joins it. Only the thread
 * touches the connections, while the test steers it through atomics. The client's first bytes
 * after an answer count as a request, and the request that brings the countdown from 1 to 0 has
 * its answer dropped.
 */
#include "tests/support/CuttingRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace support {
namespace {

// Both sockets belong to the relay's thread, which closes them together once either side ends or
// an answer is cut.
struct Pair {
    int client;
    int server;
    /// Whether the server spoke last, so that the client's next bytes begin a request.
    bool isAnswered = true;
    /// Whether the answer to the request under way is to be lost.
    bool isDoomed = false;
    /// Whether that answer, and all after it, are held back with the connection left open.
    bool isHeld = false;
    /// Whether it has dropped some of that answer.
    bool isSilent = false;
};

int connectTo(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (socket >= 0 && connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
    if (socket >= 0) close(socket);
    return -1;
}

/// Sends all of it; false once the peer is gone.
bool sendAll(int socket, const char* bytes, ssize_t count) {
    while (count > 0) {
        // Without MSG_NOSIGNAL, a peer that has gone would raise SIGPIPE and end the whole test
        // process.
        const ssize_t sent = send(socket, bytes, static_cast<size_t>(count), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes += sent;
        count -= sent;
    }
    return true;
}

}  // namespace

CuttingRelay::CuttingRelay() {
    listening_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 at bind, so the system picks a free one, and getsockname then writes it
    // into the address.
    socklen_t length = sizeof address;
    if (listening_ < 0 || bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listening_, 16) != 0 || getsockname(listening_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        pipe2(wake_, O_CLOEXEC) != 0) {
        // The port stays 0 and no thread starts; the destructor closes whatever was opened.
        return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { relay(); });
}

CuttingRelay::~CuttingRelay() {
    if (thread_.joinable()) {
        const char stop = 0;
        (void)!write(wake_[1], &stop, 1);
        // Joined before the descriptors are closed, as the thread still polls them.
        thread_.join();
    }
    for (int descriptor : {listening_, wake_[0], wake_[1]})
        if (descriptor >= 0) close(descriptor);
}

void CuttingRelay::relay() {
    std::vector<Pair> pairs;
    char buffer[65536];
    for (;;) {
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listening_, POLLIN, 0}};
        for (const Pair& pair : pairs) {
            watched.push_back({pair.client, POLLIN, 0});
            watched.push_back({pair.server, POLLIN, 0});
        }
        // No timeout: the destructor wakes it.
        if (poll(watched.data(), watched.size(), -1) < 0) continue;
        if (watched[0].revents) break;
        std::vector<Pair> kept;
        for (size_t index = 0; index < pairs.size(); ++index) {
            Pair pair = pairs[index];
            bool isOpen = true;
            // Entries 0 and 1 are the pipe and the listener, so pair 0 has entries 2 and 3, and
            // pair 1 has 4 and 5.
            const short fromClient = watched[2 + 2 * index].revents;
            const short fromServer = watched[3 + 2 * index].revents;
            if (fromClient) {
                const ssize_t count = recv(pair.client, buffer, sizeof buffer, 0);
                if (count > 0 && pair.isAnswered) {
                    pair.isAnswered = false;
                    // Takes one off unless it is already 0, leaving the earlier value in `left`.
                    // From 2, the first request sees 2 and passes, the second sees 1 and is
                    // doomed, and later ones see 0.
                    int left = countdown_.load();
                    while (left > 0 && !countdown_.compare_exchange_weak(left, left - 1)) {
                    }
                    pair.isDoomed = left == 1;
                    // Read after the countdown, which the test sets last, so the mode belongs to
                    // that countdown.
                    pair.isHeld = pair.isDoomed && isHolding_.load();
                }
                // Even a doomed request is forwarded, so the server still acts on it.
                isOpen = count > 0 && sendAll(pair.server, buffer, count);
            }
            if (isOpen && fromServer) {
                const ssize_t count = recv(pair.server, buffer, sizeof buffer, 0);
                if (count > 0 && pair.isDoomed) {
                    // The request was made, and its answer is on its way: it goes no further.
                    if (!pair.isSilent) ++lost_;
                    pair.isSilent = true;
                    // A held pair stays doomed, so later bytes from its server end here too, while
                    // `isSilent` keeps the count at one.
                    isOpen = pair.isHeld;
                } else {
                    pair.isAnswered = true;
                    isOpen = count > 0 && sendAll(pair.client, buffer, count);
                }
            }
            if (isOpen) {
                kept.push_back(pair);
            } else {
                close(pair.client);
                close(pair.server);
            }
        }
        // Watched from the next turn on.
        if (watched[1].revents & POLLIN) {
            const int client = accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = client >= 0 ? connectTo(serverPort_) : -1;
            if (server >= 0) {
                kept.push_back({client, server});
            } else if (client >= 0) {
                close(client);
            }
        }
        pairs = std::move(kept);
    }
    for (const Pair& pair : pairs) {
        close(pair.client);
        close(pair.server);
    }
}

}  // namespace support
