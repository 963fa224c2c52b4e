/*
 * Wraps each call in a `Request` with its key, a closure that sends it and the caller's block, and
 * appends it to the list of writes or of queries. `sendWhatIsFree` moves what it can to
 * `inFlight_`, and a reply or the time limit leads to `finish`, which frees the key and starts the
 * next pass, so the queue keeps itself going.
 */
#include "community/data/stores/RequestQueue.h"

#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/runtime/QXTimer.h"

namespace community {

RequestQueue::~RequestQueue() {
    // The timers call back into this object and must not outlive it.
    for (const auto& [key, request] : inFlight_) QXTimer::unschedule(key, this);
}

void RequestQueue::query(const std::string& path, QXFBFSQuery* query, QXFBFSBlock block) {
    const auto send = [path, query = RefPtr(query)](QXFBFSBlock reply) {
        QXFirebaseFirestore::Instance()->query(path, query, false, std::move(reply));
    };
    enqueue(queries_, {QXFirebaseFirestore::queryKey(path, query), send, std::move(block)});
}

void RequestQueue::add(const std::string& path, RefMap<Ref> fields, QXFBFSBlock block) {
    const auto send = [path, fields = std::move(fields)](QXFBFSBlock reply) {
        QXFirebaseFirestore::Instance()->addDocumentWithData(path, fields, std::move(reply));
    };
    enqueue(writes_, {QXFirebaseFirestore::addKey(path), send, std::move(block)});
}

void RequestQueue::update(const std::string& path, const std::string& documentId, RefMap<Ref> fields,
                          QXFBFSBlock block) {
    const auto send = [path, documentId, fields = std::move(fields)](QXFBFSBlock reply) {
        QXFirebaseFirestore::Instance()->updateData(path, documentId, fields, std::move(reply));
    };
    enqueue(writes_, {QXFirebaseFirestore::updateKey(path, documentId), send, std::move(block)});
}

void RequestQueue::enqueue(Requests& waiting, Request request) {
    waiting.push_back(std::make_shared<Request>(std::move(request)));
    sendWhatIsFree();
}

void RequestQueue::sendWhatIsFree() {
    sendWhatIsFree(writes_);
    // Only writes still waiting hold the queries back; one already in flight does not, unless it
    // has the same key.
    if (writes_.empty()) sendWhatIsFree(queries_);
}

void RequestQueue::sendWhatIsFree(Requests& waiting) {
    // The list is taken out whole, and what finds its key taken is put back in turn, so two
    // updates of one document keep their order.
    for (const auto& request : std::exchange(waiting, {})) {
        if (inFlight_.try_emplace(request->key, request).second) {
            send(request);
        } else {
            waiting.push_back(request);
        }
    }
}

void RequestQueue::send(const std::shared_ptr<Request>& request) {
    // Set before sending, so that a reply that comes at once finds the timer to cancel.
    QXTimer::scheduleOnce([this, key = request->key](float) { finish(key); }, this, timeLimit, request->key);

    // The key stays taken while the block runs, so that the writes which follow from a reply go before the next query.
    std::exchange(request->send, nullptr)([this, request](auto* bridge, auto* snapshot, auto* error) {
        if (const auto block = std::exchange(request->block, nullptr)) block(bridge, snapshot, error);
        const auto holder = inFlight_.find(request->key);
        // After the time limit a newer request may hold this key; a late reply still runs its own
        // block but must not free the key for the other.
        if (holder != inFlight_.end() && holder->second == request) finish(request->key);
    });
}

void RequestQueue::finish(const std::string& key) {
    inFlight_.erase(key);
    QXTimer::unschedule(key, this);
    sendWhatIsFree();
}

}  // namespace community
