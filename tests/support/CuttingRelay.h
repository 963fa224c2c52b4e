#pragma once

#include <atomic>
#include <thread>

namespace support {

/// A relay on loopback to a server's port, through which a client reaches the server as directly, until it is told to
/// lose an answer: then the server's answer to the chosen request is dropped and its connection is cut at both ends,
/// as a network that fails just then would; or, told to hold one, the answer and all that its server sends after it are
/// dropped while both connections stay open, as from a server that hangs just then. A request is what a client sends
/// before the server answers, so counting them holds for any protocol of request and answer, encrypted or not.
class CuttingRelay {
public:
    CuttingRelay();
    ~CuttingRelay();
    CuttingRelay(const CuttingRelay&) = delete;
    CuttingRelay& operator=(const CuttingRelay&) = delete;

    /// 0 where the relay could not listen.
    int port() const { return port_; }

    /// Where the connections made from now on lead.
    void relayTo(int serverPort) { serverPort_ = serverPort; }

    /// The answer to the n-th request sent from now on, over any connection, is lost with its connection.
    void loseAnswerTo(int request) {
        isHolding_ = false;
        countdown_ = request;
    }
    /// The answer to the n-th request sent from now on, over any connection, never comes, and its connection stays
    /// open.
    void holdAnswerTo(int request) {
        isHolding_ = true;
        countdown_ = request;
    }
    /// How many answers it has lost or held.
    int lost() const { return lost_; }

private:
    void relay();

    std::atomic<int> serverPort_{0};
    int port_ = 0;
    int listening_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<int> countdown_{0};
    std::atomic<bool> isHolding_{false};
    std::atomic<int> lost_{0};
    std::thread thread_;
};

}  // namespace support
