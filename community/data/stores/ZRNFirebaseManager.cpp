/*
 * Reads and writes the users, follows, shared games and monthly use counts kept in Firestore, and
 * turns the documents of a reply into records. A list request first registers its callback under a
 * key made of the operation and the owner, then sends a query whose reply carries that key and not
 * the callback. Writes that depend on what is already stored, such as replacing a game or counting
 * a code, look first and act inside the reply. Collection paths start from the service code, and
 * counter paths add the year, month and language. Sign-in has to come before the user record is
 * looked up, since the lookup goes by the uid of the signed-in user.
 */
#include "community/data/stores/ZRNFirebaseManager.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "community/data/ZRNGlobal.h"
#include "community/data/records/ZRNItemInfoData.h"
#include "community/data/stores/ZRNDatabaseManager.h"
#include "community/data/stores/ZRNItemManager.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "qorvex/firebase/firestore/QXFBFSValue.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/runtime/QVApplication.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXDevice.h"
#include "service/core/ZRCGlobal.h"

namespace community {
namespace {

namespace Operation = QXFBFSQueryOperation;
namespace Collection = ZRNCollectionName;

constexpr int listLimit = 100;
constexpr int counterListLimit = 30;

/// The first of these apps keeps its documents in the collections of the second.
constexpr ZRCServiceCode guestService = 1006;
constexpr ZRCServiceCode hostService = 1005;

// The names that `collectionPath` accepts. A new collection has to be added here, or its path
// comes out empty.
constexpr std::string_view collectionNames[] = {Collection::user, Collection::game, Collection::userFollower,
                                                Collection::shareCodeCount, Collection::userCodeCount};
// The fields that `addUserCount` may raise; a request for another field is dropped there.
constexpr std::string_view userCounters[] = {ZRNUserCounter::shareCodePlay, ZRNUserCounter::following,
                                             ZRNUserCounter::shareCodeLoad};

template <class Texts>
bool contains(const Texts& texts, const std::string& text) {
    return std::find(std::begin(texts), std::end(texts), text) != std::end(texts);
}

QXFBFSQuery* whereEqual(const std::string& field, const std::string& text) {
    return QXFBFSQuery::Create()->queryWhereField(Operation::isEqualTo, field, Value(text));
}

QXFBFSQuery* largestFirst(QXFBFSQuery* query, const char* field) {
    return query->queryWhereField(Operation::orderedByField, field, Value(true));
}

QXFBFSQuery* limited(QXFBFSQuery* query, int limit) {
    return query->queryWhereField(Operation::limitedTo, "", Value(limit));
}

// A null snapshot reads as no documents, so callers test only for emptiness. The span owns
// nothing: use it inside the reply block, while the snapshot is alive.
std::span<const RefPtr<QXFBFSDocumentSnapshot>> documentsOf(const QXFBFSQuerySnapshot* snapshot) {
    if (!snapshot) return {};
    return snapshot->documents();
}

// The document id is set apart from the fields because later writes need it: `updateUserData` uses
// it to choose between updating and adding.
template <class Record>
Record* recordOf(const QXFBFSDocumentSnapshot& document) {
    auto* record = Record::Create()->init(document.plainValues());
    record->setDocumentID(document.documentId());
    return record;
}

ZRCData* recordOf(ZRNRecordKind kind, const QXFBFSDocumentSnapshot& document) {
    switch (kind) {
    case ZRNRecordKind::ItemData: return recordOf<ZRNItemData>(document);
    case ZRNRecordKind::UserData: return recordOf<ZRNUserData>(document);
    // Leaves the switch for the return below, so that each path yields a record. A new kind
    // without a case of its own would also be read as `ZRNItemInfoData`.
    case ZRNRecordKind::ItemInfoData: break;
    }
    return recordOf<ZRNItemInfoData>(document);
}

/// Empty for an unknown kind of code.
std::string counterPath(const std::string& kind, int year, int month) {
    const bool isShareCode = kind == ZRNCodeKind::shareCode;
    if (!isShareCode && kind != ZRNCodeKind::userCode) return {};
    const auto prefix =
        ZRNFirebaseManager::collectionPath(isShareCode ? Collection::shareCodeCount : Collection::userCodeCount);
    const auto language = QXStringUtils::uppercase(QXDevice::Instance()->getLanguage());
    // With the prefix P, year 2024, month 3 and language "en" this gives "P2024_3_EN". The month
    // is not padded, and `codeCountList` and `addCodeCount` both build their paths here, so what
    // one writes the other can find.
    return QXStringUtils::format("%s%d_%d_%s", prefix.c_str(), year, month, language.c_str());
}

// Outside debug, users do not raise the counts of their own codes. A kind other than the share
// code is taken for a user code, so `addCodeCount` first rules out unknown kinds by their empty
// path.
bool isCounted(const std::string& kind, const std::string& code) {
    if (QXDebug::Instance()->isDebug()) return true;
    if (kind == ZRNCodeKind::shareCode) return !contains(ZRNGlobal::sharedCodeHashNumberList(), code);
    return code != ZRNGlobal::userCodeHashNumber();
}

// Sends the step of one and not a total worked out here, so a count read earlier by this device is
// never written back over a newer one.
void increment(const std::string& path, const QXFBFSDocumentSnapshot& document, const std::string& field) {
    QXFirebaseFirestore::Instance()->updateData(path, document.documentId(), field,
                                                QXFBFSValue::fieldValueForIntegerIncrement(1), nullptr);
}

}  // namespace

// An unknown name gives an empty path. For service code 1006 and an accepted name N the result is
// "SC1005N", the same as for 1005; other services keep their own number.
std::string ZRNFirebaseManager::collectionPath(const std::string& name) {
    if (!contains(collectionNames, name)) return {};
    const ZRCServiceCode code = ZRCGlobal::serviceCode();
    return QXStringUtils::format("SC%d%s", code == guestService ? hostService : code, name.c_str());
}

RefMap<Ref> ZRNFirebaseManager::convertData(ZRCData* record) {
    return record ? QXFirebaseFirestore::fieldsWithValues(record->getDatas()) : RefMap<Ref>();
}

// Lists

void ZRNFirebaseManager::userGameData(const std::string& userCode, Ref* owner, ZRNRecordListBlock callback) {
    loadList(ZRNRecordKind::ItemData, addBlock("userGameData", owner, std::move(callback)),
             collectionPath(Collection::game), limited(whereEqual("user_code", userCode), listLimit));
}

// Matches the links that `addUserFollower` stores, where `user_code` is the user who follows. The
// list therefore holds whom `userCode` follows, each named by the follower code of its record.
void ZRNFirebaseManager::userFollowers(const std::string& userCode, Ref* owner, ZRNRecordListBlock callback) {
    loadList(ZRNRecordKind::UserData, addBlock("userFollowers", owner, std::move(callback)),
             collectionPath(Collection::userFollower), limited(whereEqual("user_code", userCode), listLimit));
}

// One document is enough, because `updateGameData` removes the earlier games of a share code
// before it adds the new one.
void ZRNFirebaseManager::gameData(const std::string& shareCode, Ref* owner, ZRNRecordListBlock callback) {
    loadList(ZRNRecordKind::ItemData, addBlock("gameData", owner, std::move(callback)),
             collectionPath(Collection::game), limited(whereEqual("share_code", shareCode), 1));
}

void ZRNFirebaseManager::codeCountList(const std::string& kind, int year, int month, Ref* owner,
                                       ZRNRecordListBlock callback) {
    const std::string key = addBlock("sharedCodeCountList", owner, std::move(callback));
    const std::string path = counterPath(kind, year, month);
    // An unknown kind has no collection to ask, so the callback is called at once, before this
    // method returns.
    if (path.empty()) return callbacks_.call(key);
    loadList(ZRNRecordKind::ItemInfoData, key, path,
             limited(largestFirst(QXFBFSQuery::Create(), "count"), counterListLimit));
}

void ZRNFirebaseManager::itemFeedList(int limit, const std::string& language, Ref* owner, ZRNRecordListBlock callback) {
    // `updateGameData` stores the language in lower case, and equality is exact, so "EN" has to
    // become "en" here to match.
    auto* query = largestFirst(whereEqual("language", QXStringUtils::lowercase(language)), "timestamp");
    loadList(ZRNRecordKind::ItemData, addBlock("itemFeedList", owner, std::move(callback)),
             collectionPath(Collection::game), limited(query, limit));
}

// Users

void ZRNFirebaseManager::signInAnonymously(std::function<void(ZRNFirebaseManager*)> done) {
    auto* auth = QXFirebaseAuth::Instance();
    // With a user already signed in, `done` runs before this method returns; otherwise it runs
    // later, from the reply.
    if (auth->currentAuthUser()) {
        if (done) done(this);
        return;
    }
    QVApplication::Instance()->showIndicator();
    auth->signInAnonymously([this, done = std::move(done)](auto*, QXFBAuthUser* user, QXError* error) {
        // The indicator goes away whatever the outcome, and before `done`, which runs only when
        // there is a user and no error.
        QVApplication::Instance()->hideIndicator();
        if (user && !error && done) done(this);
    });
}

void ZRNFirebaseManager::initUserData() {
    const auto* authUser = QXFirebaseAuth::Instance()->currentAuthUser();
    if (!authUser) return;

    const std::string uid = authUser->uid();
    findDocuments(collectionPath(Collection::user), whereEqual("uid", uid), [this, uid](QXFBFSQuerySnapshot* snapshot) {
        // `findDocuments` drops failed lookups, so an empty result here means that the user has no
        // record yet. Without that, a lost connection could lead to a second record for the same
        // uid.
        if (const auto found = documentsOf(snapshot); !found.empty()) {
            return ZRNDatabaseManager::Instance()->setUserData(recordOf<ZRNUserData>(*found.front()));
        }
        auto* user = ZRNUserData::Create()->init(ValueMap());
        user->setUid(Value(uid));
        user->setUserCode(Value(ZRNGlobal::userCodeHashNumber(uid)));
        // The new record carries no document id, so this call adds it instead of updating.
        updateUserData(user, nullptr, nullptr);
    });
}

void ZRNFirebaseManager::updateUserData(ZRNUserData* user, Ref* owner, ZRNRecordListBlock callback) {
    if (!user) return;
    // Without an owner no callback is registered, as when `initUserData` stores a new user.
    const std::string key = owner ? addBlock("updateUserData", owner, std::move(callback)) : "";
    const auto report = [this, key](auto*, auto*, QXError* error) { callbacks_.call(key, {}, error); };

    const std::string path = collectionPath(Collection::user);
    // The document id decides the request: none means a new document, otherwise the existing one
    // is updated. Both report to the same key, with the error when there is one.
    if (user->getDocumentID().empty()) return requests_.add(path, convertData(user), report);
    requests_.update(path, user->getDocumentID(), convertData(user), report);
}

void ZRNFirebaseManager::addUserFollower(const std::string& userCode, Ref* owner, ZRNRecordListBlock callback) {
    const std::string key = addBlock("addUserFollower", owner, std::move(callback));
    const auto link = [this, key, userCode](QXFBFSQuerySnapshot* users) {
        // A code that belongs to no user completes with an error, and neither a link nor a count
        // is written.
        if (documentsOf(users).empty()) return callbacks_.call(key, {}, QXError::Create());

        auto* follower = ZRNUserData::Create()->init(ValueMap());
        follower->setUserCode(Value(ZRNGlobal::userCodeHashNumber()));
        follower->setFollowerUserCode(Value(userCode));
        follower->setTimestamp(Value(static_cast<double>(QXDate::Create()->timeIntervalSince1970())));
        addRecord(collectionPath(Collection::userFollower), follower, key);
        // Counts the use of the followed user's code. It does not wait for the link above to be
        // stored.
        addCodeCount(ZRNCodeKind::userCode, userCode, "");
    };
    findDocuments(collectionPath(Collection::user), whereEqual("user_code", userCode), link);
}

void ZRNFirebaseManager::updateUserFollowerTitle(const std::string& documentId, const std::string& title) {
    QXFirebaseFirestore::Instance()->updateData(collectionPath(Collection::userFollower), documentId, "title",
                                                Value(title));
}

// Games and counters

void ZRNFirebaseManager::updateGameData(int slot, ZRNItemData* item, Ref* owner, ZRNRecordListBlock callback) {
    if (!item) return;
    const std::string key = addBlock("updateGameData", owner, std::move(callback));
    const std::string shareCode = ZRNGlobal::sharedCodeHashNumber(slot);

    // The codes and language are set on a new record, so that the caller's `item` is not the one
    // being stamped.
    const RefPtr game = ZRNItemData::Create()->init(item->getDatas());
    game->setUserCode(Value(ZRNGlobal::userCodeHashNumber()));
    game->setShareCode(Value(shareCode));
    game->setLanguage(Value(QXStringUtils::lowercase(QXDevice::Instance()->getLanguage())));
    game->setDocumentID(item->getDocumentID());
    // The history entry is saved before the lookup is sent, so it does not depend on the upload's
    // outcome.
    ZRNItemManager::Instance()->saveItemHistoryData(ZRNItemHistoryType::Upload, game);

    const std::string path = collectionPath(Collection::game);
    // The block holds this reference so that the same query object is still there to be removed
    // when the reply comes.
    const RefPtr query = whereEqual("share_code", shareCode);
    findDocuments(path, query, [this, path, query, game, shareCode, key](QXFBFSQuerySnapshot* earlier) {
        // The query is taken off before the deletes and the add below, which change the very
        // documents it matches.
        QXFirebaseFirestore::Instance()->removeQuery(path, query);
        // Everybody who is signed out has the empty code, so those games are not this user's to replace.
        if (!shareCode.empty()) {
            // Goes through the documents found before the add, so the new game, which has the same
            // share code, is not among them. Two earlier games would mean two deletes and then one
            // add.
            for (const auto& document : documentsOf(earlier)) deleteData(path, document->documentId());
        }
        addRecord(path, game, key);
    });
}

void ZRNFirebaseManager::addCodeCount(const std::string& kind, const std::string& code, const std::string& title) {
    // One date serves both the path and the record, so the year and month stored always agree with
    // the collection, even when the month turns during the call.
    const QXDate* today = QXDate::Create();
    const std::string path = counterPath(kind, today->getYear(), today->getMonth());
    if (path.empty() || !isCounted(kind, code)) return;

    // The kind is itself the field name that holds the code, and the query below looks for the
    // code under that same field.
    const RefPtr counter = ZRNItemInfoData::Create()->init(ValueMap{{kind, Value(code)}});
    counter->setTitle(Value(title));
    counter->setYear(Value(today->getYear()));
    counter->setMonth(Value(today->getMonth()));
    // The first use is counted by the new document itself. The first call for a code adds it with
    // 1; the next finds it and raises it to 2, leaving the title as first stored.
    counter->setCount(Value(1));

    const RefPtr query = whereEqual(kind, code);
    findDocuments(path, query, [path, query, counter](QXFBFSQuerySnapshot* snapshot) {
        QXFirebaseFirestore::Instance()->removeQuery(path, query);
        if (const auto found = documentsOf(snapshot); !found.empty()) return increment(path, *found.front(), "count");
        QXFirebaseFirestore::Instance()->addDocumentWithData(path, convertData(counter), nullptr);
    });
}

void ZRNFirebaseManager::addUserCount(const std::string& field, const std::string& userCode) {
    if (!contains(userCounters, field)) return;
    const std::string path = collectionPath(Collection::user);
    findDocuments(path, whereEqual("user_code", userCode), [path, field](QXFBFSQuerySnapshot* users) {
        for (const auto& user : documentsOf(users)) increment(path, *user, field);
    });
}

void ZRNFirebaseManager::deleteData(const std::string& path, const std::string& documentId) {
    QXFirebaseFirestore::Instance()->deleteData(path, documentId);
}

// Requests and callbacks

void ZRNFirebaseManager::onBlock(ZRNRecordKind kind, const std::string& key, QXFBFSQuerySnapshot* snapshot) {
    // `loadList` answers a missing snapshot itself, so its callback is still called. A snapshot
    // without documents goes on and yields an empty list.
    if (!snapshot) return;
    RefVector<ZRCData> records;
    for (const auto& document : snapshot->documents()) records.emplace_back(recordOf(kind, *document));
    callbacks_.call(key, std::move(records));
}

// Requests under way are not cancelled here; their replies hold only a key, not the owner.
void ZRNFirebaseManager::removeBlock(Ref* owner) {
    callbacks_.remove(owner);
}

std::string ZRNFirebaseManager::addBlock(const char* operation, Ref* owner, ZRNRecordListBlock callback) {
    // An owner with id 7 asking for "gameData" gets "gameData_7". Different operations of one
    // owner stay apart, but the same operation asked twice shares a key, so the replies of the two
    // cannot be told apart.
    std::string key = QXStringUtils::format("%s_%u", operation, callbacks_.idOf(owner));
    callbacks_.add(key, owner, std::move(callback));
    return key;
}

void ZRNFirebaseManager::findDocuments(const std::string& path, QXFBFSQuery* query,
                                       std::function<void(QXFBFSQuerySnapshot*)> onReply) {
    requests_.query(path, query, [onReply = std::move(onReply)](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
        // A failed lookup ends here, so the steps that delete, add or count never act on a result
        // that was not received.
        if (!error) onReply(snapshot);
    });
}

void ZRNFirebaseManager::loadList(ZRNRecordKind kind, const std::string& key, const std::string& path,
                                  QXFBFSQuery* query) {
    requests_.query(path, query, [this, kind, key](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
        // Completes with no records, and with the error if there was one, so that a waiting screen
        // gets an answer when the list cannot be read.
        if (error || !snapshot) return callbacks_.call(key, {}, error);
        onBlock(kind, key, snapshot);
    });
}

void ZRNFirebaseManager::addRecord(const std::string& path, ZRCData* record, const std::string& key) {
    // The record is turned into fields before the request goes out, so the reply needs only the
    // key. Success calls the callback without records.
    requests_.add(path, convertData(record), [this, key](auto*, auto*, QXError* error) {
        if (!error) callbacks_.call(key);
    });
}

}  // namespace community
