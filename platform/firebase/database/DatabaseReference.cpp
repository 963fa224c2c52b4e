/*
 * Turns each kind of write into an edit of a single node and passes it to `Database::write`.
 * `submit` joins the two asynchronous ends: the edit runs later on the worker, and the outcome
 * callback completes the promise whose future the caller already holds. Edits report bad input
 * through their error code, which becomes the code of the failed future.
 */
#include "platform/firebase/database/DatabaseReference.h"

#include "platform/firebase/database/Database.h"

namespace firebase::database {
namespace {

template <class Result>
Future<Result> submit(Database& database, const DatabaseReference& reference, const Path& path,
                      const Database::Edit& edit) {
    // Nothing is queued for an invalid reference, and the caller gets a default future.
    if (!reference.is_valid()) return {};

    const Promise<Result> promise;
    // The key is copied now, since the reference may be gone when the outcome arrives.
    database.write(path, edit, [promise, key = reference.key()](const Database::WriteOutcome& outcome) {
        if (outcome.error != Error::None) return promise.fail(static_cast<int>(outcome.error), outcome.message);
        promise.succeed(DataSnapshot(key, outcome.written));
    });
    return promise.future();
}

}  // namespace

DatabaseReference DatabaseReference::Child(const std::string& childPath) const {
    return {database(), appendPath(path(), childPath)};
}

std::string DatabaseReference::url() const {
    std::string url = rootUrl;
    for (const auto& key : path()) url += "/" + key;
    return url;
}

Future<void> DatabaseReference::SetValueAndPriority(const Variant& value, const Variant& priority) const {
    return submit<void>(database(), *this, path(), [value, priority](TreeNode& node) {
        // Converted when the edit runs, so a server timestamp takes the time of that moment and
        // not of the call.
        auto replacement = TreeNode::from(value, priority);
        if (!replacement) return Error::InvalidValue;
        node = std::move(*replacement);
        return Error::None;
    });
}

Future<void> DatabaseReference::SetPriority(const Variant& priority) const {
    return submit<void>(database(), *this, path(), [priority](TreeNode& node) {
        // The conversion serves only to check the priority, and its result is dropped. On a node
        // that does not exist, `TreeNode::replace` clears the priority again.
        if (!TreeNode::from(node.leaf, priority)) return Error::InvalidValue;
        node.priority = priority;
        return Error::None;
    });
}

Future<DataSnapshot> DatabaseReference::RunTransaction(TransactionFunction function, void* context,
                                                       bool /*triggersLocalEvents*/) const {
    return submit<DataSnapshot>(database(), *this, path(), [function, context](TreeNode& node) {
        // `data` edits the copy made by `write`, so an abort leaves the cache as it was. `context`
        // must live until this has run.
        MutableData data(node);
        return function(&data, context) == TransactionResult::Success ? Error::None : Error::TransactionAborted;
    });
}

}  // namespace firebase::database
