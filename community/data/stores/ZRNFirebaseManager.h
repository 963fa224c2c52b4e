#pragma once

#include <functional>
#include <string>

#include "community/data/stores/CompletionRegistry.h"
#include "community/data/stores/RequestQueue.h"
#include "service/core/records/ZRCData.h"

namespace community {

class ZRNItemData;
class ZRNUserData;

/// `void(RefVector<ZRCData>, QXError*)`, called on the rendering thread. Each operation says what kind its records are.
using ZRNRecordListBlock = CompletionBlock<ZRCData>;

enum class ZRNRecordKind { ItemData, UserData, ItemInfoData };

/// The names that `ZRNFirebaseManager::collectionPath` knows.
namespace ZRNCollectionName {
inline constexpr char user[] = "_user";
inline constexpr char game[] = "_game";
inline constexpr char userFollower[] = "_user_follower";
inline constexpr char shareCodeCount[] = "_share_code_count_";
inline constexpr char userCodeCount[] = "_user_code_count_";
}  // namespace ZRNCollectionName

/// The codes that have monthly counters. Each text is also the field that holds the code.
namespace ZRNCodeKind {
inline constexpr char shareCode[] = "share_code";
inline constexpr char userCode[] = "user_code";
}  // namespace ZRNCodeKind

/// The counters of a user.
namespace ZRNUserCounter {
inline constexpr char shareCodePlay[] = "share_code_play_count";
inline constexpr char following[] = "following_count";
inline constexpr char shareCodeLoad[] = "share_code_load_count";
}  // namespace ZRNUserCounter

/// The cloud store of one service: its users, their shared games, the links between them and the monthly counters.
///
/// `owner` is the asking screen, which calls `removeBlock(this)` from its destructor. It has one callback for each
/// operation: a second request replaces the first one's. A list that cannot be read calls back with no records and the
/// store's error; any other request that fails calls back only where an operation says so.
class ZRNFirebaseManager : public QXObject {
    QX_KIND(ZRNFirebaseManager, QXObject)
    QX_SINGLETON(ZRNFirebaseManager)

public:
    /// As in "SC1007_game"; empty for an unknown name.
    static std::string collectionPath(const std::string& name);
    /// The record's values as the fields of a document.
    static RefMap<Ref> convertData(ZRCData* record);

    /// Up to 100 `ZRNItemData`.
    void userGameData(const std::string& userCode, Ref* owner, ZRNRecordListBlock callback);
    /// Up to 100 `ZRNUserData`: the links that this user made.
    void userFollowers(const std::string& userCode, Ref* owner, ZRNRecordListBlock callback);
    /// At most one `ZRNItemData`.
    void gameData(const std::string& shareCode, Ref* owner, ZRNRecordListBlock callback);
    /// The 30 highest `ZRNItemInfoData`, highest first. An unknown kind has none.
    void codeCountList(const std::string& kind, int year, int month, Ref* owner, ZRNRecordListBlock callback);
    /// `ZRNItemData`, newest first.
    void itemFeedList(int limit, const std::string& language, Ref* owner, ZRNRecordListBlock callback);

    /// `done` is called once somebody is signed in, which may be at once, and not at all if signing in fails.
    void signInAnonymously(std::function<void(ZRNFirebaseManager*)> done);
    /// Gives the signed-in user's document to `ZRNDatabaseManager`. If there is none it only creates one.
    void initUserData();
    /// Adds a user who has no document id. The callback is called only with an owner, and gets the store's refusal.
    void updateUserData(ZRNUserData* user, Ref* owner, ZRNRecordListBlock callback);
    /// Links the signed-in user to another, and counts that code. The callback gets an error if nobody has it.
    void addUserFollower(const std::string& userCode, Ref* owner, ZRNRecordListBlock callback);
    void updateUserFollowerTitle(const std::string& documentId, const std::string& title);
    /// Shares a copy of `item` under the slot's code, in place of what was there, and notes it in the upload history.
    void updateGameData(int slot, ZRNItemData* item, Ref* owner, ZRNRecordListBlock callback);
    /// Counts one use this month. The title is kept from the first use; one's own user code is not counted.
    void addCodeCount(const std::string& kind, const std::string& code, const std::string& title);
    /// `field` is one of `ZRNUserCounter`.
    void addUserCount(const std::string& field, const std::string& userCode);
    void deleteData(const std::string& path, const std::string& documentId);

    /// Hands the documents, as records of `kind`, to the callback of `key`. Does nothing without a snapshot.
    void onBlock(ZRNRecordKind kind, const std::string& key, QXFBFSQuerySnapshot* snapshot);
    void removeBlock(Ref* owner);
    /// Whether every request has been answered or given up.
    bool isIdle() const { return requests_.isIdle(); }

private:
    /// Returns the key.
    std::string addBlock(const char* operation, Ref* owner, ZRNRecordListBlock callback);
    /// `onReply` gets null when nothing matches, and is not called after an error.
    void findDocuments(const std::string& path, QXFBFSQuery* query, std::function<void(QXFBFSQuerySnapshot*)> onReply);
    void loadList(ZRNRecordKind kind, const std::string& key, const std::string& path, QXFBFSQuery* query);
    /// Adds `record` as a new document, and then calls the callback of `key`.
    void addRecord(const std::string& path, ZRCData* record, const std::string& key);

    SharedCompletions<ZRCData> callbacks_;
    RequestQueue requests_;
};

}  // namespace community
