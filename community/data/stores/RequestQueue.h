#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "community/Namespace.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"

namespace community {

/// Sends requests to the Firestore bridge in turn: a request waits while another is in flight on the same thing, under
/// the same block key. A query also waits for every write that is waiting, so that it sees their effect.
class RequestQueue {
public:
    /// A reply that has not reached its block after this many seconds is given up, and its key is free again.
    static constexpr float timeLimit = 10;

    RequestQueue() = default;
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;
    ~RequestQueue();

    void query(const std::string& path, QXFBFSQuery* query, QXFBFSBlock block);
    void add(const std::string& path, RefMap<Ref> fields, QXFBFSBlock block);
    void update(const std::string& path, const std::string& documentId, RefMap<Ref> fields, QXFBFSBlock block);

    /// Nothing is in flight, and so nothing waits.
    bool isIdle() const { return inFlight_.empty(); }

private:
    struct Request {
        std::string key;
        std::function<void(QXFBFSBlock)> send;
        /// Emptied by the first reply.
        QXFBFSBlock block;
    };
    using Requests = std::deque<std::shared_ptr<Request>>;

    void enqueue(Requests& waiting, Request request);
    void sendWhatIsFree();
    void sendWhatIsFree(Requests& waiting);
    void send(const std::shared_ptr<Request>& request);
    void finish(const std::string& key);

    Requests writes_;
    Requests queries_;
    std::map<std::string, std::shared_ptr<Request>> inFlight_;
};

}  // namespace community
