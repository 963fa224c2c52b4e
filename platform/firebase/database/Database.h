#pragma once

#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <vector>

#include "platform/firebase/App.h"
#include "platform/firebase/database/DatabaseReference.h"
#include "platform/firebase/database/Subscription.h"

namespace firebase::database {

/// The realtime database: one tree of values, kept in the local backend and read from there at its first use.
/// Any thread may call; the work is done on the SDK's thread, in the order of the calls.
class Database {
public:
    /// The same object for the whole process; null without an app.
    static Database* GetInstance(App* app, InitResult* result = nullptr);

    DatabaseReference GetReference(const std::string& path);
    /// The URL of another database gives a reference that is not valid.
    DatabaseReference GetReferenceFromUrl(const std::string& url);

    /// Reads and listeners go on from the cache. Writes show there at once, but are saved, and their futures complete,
    /// only after `GoOnline`.
    void GoOffline();
    void GoOnline();

    // What queries and references are made of.

    struct WriteOutcome {
        Error error = Error::None;
        std::string message;
        TreeNode written;
    };
    /// Changes a copy of the node, which an error discards.
    using Edit = std::function<Error(TreeNode&)>;
    using WriteCallback = std::function<void(const WriteOutcome&)>;

    Future<DataSnapshot> read(const Query& query);
    void write(Path path, Edit edit, WriteCallback onDone);
    void subscribe(const Subscription& subscription);
    void unsubscribe(const Subscription& subscription);

private:
    struct UnsavedWrite {
        TreeNode written;
        WriteCallback onDone;
    };

    Database() = default;

    /// False, with the reason in `loadFailure_`, when the backend cannot be read.
    bool load();
    void save();
    void updateSubscriptions();

    // These belong to the SDK's thread.
    bool isLoaded_ = false;
    bool isOnline_ = true;
    std::string loadFailure_;
    TreeNode stored_;
    TreeNode cache_;
    std::vector<UnsavedWrite> unsavedWrites_;

    /// Held while listeners are called, and they may add and remove listeners.
    std::recursive_mutex subscriptionsMutex_;
    std::list<Subscription> subscriptions_;
};

}  // namespace firebase::database
