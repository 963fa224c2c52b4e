#pragma once

#include <functional>
#include <set>
#include <string>

#include "community/data/records/ZRNItemData.h"
#include "community/data/records/ZRNUserData.h"
#include "community/data/stores/CompletionRegistry.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"

namespace qorvex {
class QXFBFSQuery;
class QXFBFSQuerySnapshot;
}  // namespace qorvex

namespace community {

/// `void(RefVector<ZRNItemData>, QXError*)`, called on the rendering thread.
using ZRNItemListBlock = CompletionBlock<ZRNItemData>;
/// A `ZRNItemListBlock`, or one with another for the outcome that its owner no longer hears.
using ZRNWriteCompletion = OneShotCompletion<ZRNItemData>;

/// The cloud store of shared sets, which keeps one collection for each language.
///
/// `owner` is the asking screen, which calls `removeBlock(this)` from its destructor. `myItemList` and the search by
/// title share one completion for each owner: the latest gets the replies of both.
///
/// Each write is the store's until it has its one outcome: stored, or refused with an error. The completion's `heard`
/// hears it while the owner listens; once the owner has withdrawn, its `unheard` hears it instead. The error of a write
/// on a set that no longer exists has the code `QXFBFSErrorCode::missingDocument`. Once a set is known to be gone,
/// because its delete is stored or a write found it missing, the store posts `ZRNNotificationName::setDeleted`.
class ZRNDatabaseManager : public QXObject {
    QX_KIND(ZRNDatabaseManager, QXObject)
    QX_SINGLETON(ZRNDatabaseManager)

public:
    /// There is nothing to prepare.
    ZRNDatabaseManager* prepareFirebase() { return this; }
    static std::string itemsCollectionPath();

    /// Stamps `item` with the user, the time and the service code. With nobody signed in it sends nothing, answers
    /// false and completes with an error.
    bool uploadItemData(ZRNItemData* item, Ref* owner, ZRNWriteCompletion completion);
    void editItemData(ZRNItemData* item, Ref* owner, ZRNWriteCompletion completion);
    /// A set that is already gone counts as deleted.
    void deleteItemData(const std::string& documentId, Ref* owner = nullptr, ZRNWriteCompletion completion = nullptr);

    /// With nobody signed in it completes with no sets.
    void myItemList(Ref* owner, ZRNItemListBlock completion);
    /// Titles and tags match whole.
    void searchItemTitle(const std::string& title, Ref* owner, ZRNItemListBlock completion);
    void searchItemTag(const std::string& tag, Ref* owner, ZRNItemListBlock completion);
    /// `distance` is in kilometres.
    void searchItemLocation(QXLocationCoordinate2D center, double distance, Ref* owner, ZRNItemListBlock completion);
    /// At most 100 sets, not ordered by likes. `comparator` is "isLessThan", "isEqualTo" or "isGreaterThan", and each
    /// includes `likeCount` itself; any other text ignores the likes. The empty category stands for all.
    void itemRanking(int year, const std::string& category, const std::string& comparator, int likeCount, Ref* owner,
                     ZRNItemListBlock completion);

    /// A vote writes `currentCount` plus or minus one as this year's count. This device notes the vote before it is
    /// sent, sends it only once the note is saved, and takes the note back when the store refuses, so that the note and
    /// the stored vote agree. A note that cannot be saved completes with an error. Until the answer comes, the note is
    /// pending with the id of the vote's write, which the store keeps for it. An answer lost with the connection to the
    /// community server (`QXFBFSErrorCode::unreachable`) tells nothing of the write, which the server may have applied:
    /// the vote completes with that error and stays pending, for the next start to settle by its id.
    ///
    /// The vote tells the store its step too, so that a server, which many devices share, moves the count that it
    /// holds by one, whatever count this device showed, and counts this account's like and dislike of the set once a
    /// year. A vote that the server has counted before (`QXFBFSErrorCode::alreadyCounted`, as from another device of
    /// the account) stays noted. The completion hears the set with the count that the store holds after the vote,
    /// where it says: the one sent, on this device's store.
    void setLikeItem(const std::string& documentId, int currentCount, Ref* owner = nullptr,
                     ZRNWriteCompletion completion = nullptr);
    void setDislikeItem(const std::string& documentId, int currentCount, Ref* owner = nullptr,
                        ZRNWriteCompletion completion = nullptr);
    bool isVoteLikeItem(const std::string& documentId) const;
    bool isVoteDislikeItem(const std::string& documentId) const;
    /// For the start, before any vote: a vote that an earlier run sent and never heard the answer of, as at a quit or a
    /// kill while it waited, counts when the store applied its write, whatever other devices did to the count since;
    /// otherwise its note is taken back and the vote can be cast again. A vote that the store cannot tell of now stays
    /// pending until the next start.
    ///
    /// A note of an older version has no id. It counts, as it did there, when its set holds the count it wrote, the one
    /// thing known of it; while its set cannot be read, this device's next vote on the same set, which would change
    /// that count, is not sent.
    void settlePendingVotes();

    /// Hands the documents, as sets, to the completion of `key`.
    void onBlock(const std::string& key, QXFBFSQuerySnapshot* snapshot, QXError* error);
    /// Drops the owner's completions. Its writes go on, and their outcomes go to their `unheard` completions.
    void removeBlock(Ref* owner);

    /// The signed-in user's record; null until `ZRNFirebaseManager::initUserData` has found it.
    virtual ZRNUserData* getUserData() const { return userData_; }
    virtual void setUserData(ZRNUserData* userData);

private:
    /// Registers the completion under the owner's own key, which it returns.
    std::string addOwnerBlock(Ref* owner, ZRNItemListBlock completion);
    void sendQuery(const std::string& key, QXFBFSQuery* query);
    void vote(const char* keyPrefix, const std::string& documentId, int currentCount, int step, const std::string& key);
    /// Settles the older version's pending vote noted under `flag` by its set's stored count, where the store can be
    /// read; `then` hears whether the vote is settled.
    void askWhetherStored(const std::string& flag, const Value& vote, std::function<void(bool isKnown)> then);
    /// The block of a write of the set `documentId`, which hands its outcome to the completions of `key`.
    QXFBFSBlock completeWrite(const std::string& key, const std::string& documentId, bool deletes = false);
    /// Hands the outcome of a write to its completions, once, and tells of a set that is gone.
    void finishWrite(const std::string& key, const std::string& documentId, QXError* error, bool deletes = false,
                     RefVector<ZRNItemData> sets = {});
    /// Completes, after the caller has returned as a reply would, a request that could not be sent.
    void completeUnsent(const std::string& key, QXError* error);
    /// The same for a write, once.
    void completeUnsentWrite(const std::string& key, QXError* error);

    RefPtr<ZRNUserData> userData_;
    SharedCompletions<ZRNItemData> callbacks_;
    OneShotCompletions<ZRNItemData> writes_;
    /// The notes of an older version's votes that are not settled yet.
    std::set<std::string> unsettled_;
};

}  // namespace community
