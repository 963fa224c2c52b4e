/*
 * Keeps the tree in two copies: `cache_`, which reads and listeners see, and `stored_`, which the
 * backend is known to hold. Public calls post tasks to the worker, and the first task that needs
 * the tree loads it. A write edits the cache, tells the listeners, and waits in `unsavedWrites_`
 * until `save` sends the difference between the two copies to the backend. Only the list of
 * subscriptions is touched from other threads, so it alone has a mutex.
 */
#include "platform/firebase/database/Database.h"

#include <algorithm>

#include "platform/firebase/backend/LocalBackend.h"
#include "platform/firebase/backend/Worker.h"
#include "platform/firebase/database/StoredTree.h"

namespace firebase::database {

Database* Database::GetInstance(App* app, InitResult* result) {
    // Never deleted, so posted tasks can go on using `this` even while the process ends.
    static auto* const database = new Database;
    if (result) *result = app ? InitResult::Success : InitResult::Failed;
    return app ? database : nullptr;
}

DatabaseReference Database::GetReference(const std::string& path) {
    return {*this, appendPath({}, path)};
}

DatabaseReference Database::GetReferenceFromUrl(const std::string& url) {
    const std::string root = DatabaseReference::rootUrl;
    if (url != root && !url.starts_with(root + "/")) return {*this, Path{""}};
    return GetReference(url.substr(root.size()));
}

void Database::GoOffline() {
    Worker::post([this] { isOnline_ = false; });
}

void Database::GoOnline() {
    Worker::post([this] {
        isOnline_ = true;
        save();
    });
}

Future<DataSnapshot> Database::read(const Query& query) {
    const Promise<DataSnapshot> promise;
    Worker::post([this, query, promise] {
        if (!load()) return promise.fail(static_cast<int>(Error::Unavailable), loadFailure_);
        promise.succeed(DataSnapshot(query.key(), query.select(cache_)));
    });
    return promise.future();
}

void Database::write(Path path, Edit edit, WriteCallback onDone) {
    Worker::post([this, path = std::move(path), edit = std::move(edit), onDone = std::move(onDone)] {
        if (!load()) return onDone({Error::Unavailable, loadFailure_, {}});

        TreeNode node = cache_.at(path);
        if (const Error error = edit(node); error != Error::None) {
            return onDone({error, error == Error::TransactionAborted ? "aborted" : "the value is not valid", {}});
        }
        cache_.replace(path, std::move(node));
        // Read back from the cache, as `node` has been moved from. It is a copy, so each of
        // several waiting writes reports its own value and not the latest one.
        unsavedWrites_.push_back({cache_.at(path), onDone});
        updateSubscriptions();
        if (isOnline_) save();
    });
}

void Database::subscribe(const Subscription& subscription) {
    const std::lock_guard lock(subscriptionsMutex_);
    // An ended subscription has lost its listener and matches nothing, so a listener can be
    // removed and added again before the list is tidied.
    if (std::ranges::any_of(subscriptions_, [&](const auto& other) { return other.matches(subscription); })) return;
    subscriptions_.push_back(subscription);
    Worker::post([this] { updateSubscriptions(); });
}

void Database::unsubscribe(const Subscription& subscription) {
    const std::lock_guard lock(subscriptionsMutex_);
    for (auto& other : subscriptions_) {
        // Only marked as ended, not erased: the caller may be a listener inside the loop of
        // `updateSubscriptions`, whose iterator must stay valid.
        if (other.matches(subscription)) other.end();
    }
}

bool Database::load() {
    if (isLoaded_) return true;
    try {
        // If loading throws, neither copy is assigned and `isLoaded_` stays false, so the next
        // task tries again.
        cache_ = stored_ = StoredTree::load();
        isLoaded_ = true;
    } catch (const LocalBackend::Failure& failure) {
        loadFailure_ = failure.what();
    }
    return isLoaded_;
}

void Database::save() {
    // Writes are queued only after a successful `load`, so when there are some, both copies hold a
    // real tree.
    const auto writes = std::exchange(unsavedWrites_, {});
    if (writes.empty()) return;

    try {
        StoredTree::update(stored_, cache_);
    } catch (const LocalBackend::Failure& failure) {
        // One failure takes back all the waiting writes. Listeners are told of the old values
        // before the futures fail.
        cache_ = stored_;
        updateSubscriptions();
        for (const auto& unsaved : writes) unsaved.onDone({Error::Unavailable, failure.what(), {}});
        return;
    }
    stored_ = cache_;
    for (const auto& saved : writes) saved.onDone({Error::None, "", saved.written});
}

void Database::updateSubscriptions() {
    const bool isAvailable = load();

    const std::lock_guard lock(subscriptionsMutex_);
    for (auto& subscription : subscriptions_) {
        if (isAvailable) {
            subscription.update(cache_);
        } else {
            // Cancelling ends the subscription, so it is dropped below and does not come back if a
            // later load succeeds.
            subscription.cancel(Error::Unavailable, loadFailure_.c_str());
        }
    }
    subscriptions_.remove_if([](const auto& subscription) { return subscription.hasEnded(); });
}

}  // namespace firebase::database
