#include "community/data/stores/ZRNDatabaseManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "community/data/ZRNNotificationName.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/base/SaturatingCast.h"
#include "qorvex/firebase/auth/QXFirebaseAuth.h"
#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "qorvex/firebase/firestore/QXFBFSValueGeoPoint.h"
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/foundation/values/QXValue.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/QXUserDefaults.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"
#include "qorvex/runtime/notifications/QXNotificationCenter.h"
#include "service/core/ZRCGlobal.h"

namespace community {
namespace {

namespace Operation = QXFBFSQueryOperation;

constexpr ZRCServiceCode serviceWithOwnCollections = 1004;
constexpr char locationField[] = "location";
constexpr int rankingLimit = 100;

constexpr char likeKeyPrefix[] = "zrn.database.user.key.set_like_item";
constexpr char dislikeKeyPrefix[] = "zrn.database.user.key.set_dislike_item";
/// The votes whose answer this device has not heard: a map from the key of each one's note to the id of its write. An
/// older version noted, in place of the id, where the vote wrote what: "collection", "document", "field" and "count".
constexpr char pendingVotesKey[] = "zrn.database.user.key.pending_votes";
constexpr char pendingWriteIdKey[] = "write_id";

constexpr struct {
    const char* comparator;
    const char* operation;
} rankingComparisons[] = {
    {"isLessThan", Operation::isLessThanOrEqualTo},
    {"isEqualTo", Operation::isEqualTo},
    {"isGreaterThan", Operation::isGreaterThanOrEqualTo},
};

QXFBFSQuery* where(const char* operation, const char* field, const std::string& text) {
    return QXFBFSQuery::Create()->queryWhereField(operation, field, Value(text));
}

RefMap<Ref> documentOf(ZRNItemData* item) {
    RefMap<Ref> fields = QXFirebaseFirestore::fieldsWithValues(item->getDatas());
    if (const auto place = item->getLocation(); place != QXLocationCoordinate2D{}) {
        fields[locationField] = QXFBFSValueGeoPoint::Create()->init(place);
    }
    return fields;
}

ZRNItemData* itemOf(const QXFBFSDocumentSnapshot& document) {
    auto* item = ZRNItemData::Create()->init(document.plainValues());
    item->setDocumentID(document.documentId());
    if (const auto field = document.data().find(locationField); field != document.data().end()) {
        if (const auto* point = kindCast<QXFBFSValueGeoPoint>(field->second.get())) {
            item->setLocation({point->getLatitude(), point->getLongitude()});
        }
    }
    return item;
}

std::string voteKey(const char* prefix, const std::string& documentId, int year = QXDate::Create()->getYear()) {
    return QXStringUtils::format("%s_%s_%d", prefix, documentId.c_str(), year);
}

ValueMap pendingVotes() {
    return QXUserDefaults::Instance()->valueForKey(pendingVotesKey).asMap();
}

void setPendingVotes(const ValueMap& votes) {
    QXUserDefaults::Instance()->setValue(pendingVotesKey, votes.empty() ? Value() : Value(votes));
}

void forgetPendingVote(const std::string& flag) {
    ValueMap votes = pendingVotes();
    if (votes.erase(flag) > 0) setPendingVotes(votes);
}

/// Takes the note of a vote back, or keeps it, once it is known whether the store holds the vote, and then lets the
/// store forget the id of the vote's write, if it has one.
void settleVote(const std::string& flag, bool counts, const std::string& writeId) {
    auto* defaults = QXUserDefaults::Instance();
    if (!counts) defaults->setBoolForKey(flag, false);
    forgetPendingVote(flag);
    // Should this not reach the disk now, it goes with the next save that can be made, or the next start settles the
    // vote again; for that the store keeps the id until the note is off the disk, or a year at most.
    if (defaults->synchronize() && !writeId.empty()) QXFirebaseFirestore::Instance()->forgetWrite(writeId);
}

}  // namespace

std::string ZRNDatabaseManager::itemsCollectionPath() {
    const std::string language = Application::getCurrentLanguageCode();
    const ZRCServiceCode code = ZRCGlobal::serviceCode();
    return code == serviceWithOwnCollections ? QXStringUtils::format("items_%s_SC%d", language.c_str(), code)
                                             : QXStringUtils::format("items_%s", language.c_str());
}

bool ZRNDatabaseManager::uploadItemData(ZRNItemData* item, Ref* owner, ZRNWriteCompletion completion) {
    const std::string key = writes_.add(owner, std::move(completion));
    const auto* user = QXFirebaseAuth::Instance()->currentAuthUser();
    if (!user || !item) {
        completeUnsentWrite(key, QXError::Create());
        return false;
    }

    item->setUid(Value(user->uid()));
    item->setCreatedTimestamp(Value(static_cast<double>(QXDate::Create()->timeIntervalSince1970())));
    item->setServiceCode(Value(ZRCGlobal::serviceCode()));
    QXFirebaseFirestore::Instance()->addDocumentWithData(itemsCollectionPath(), documentOf(item),
                                                         completeWrite(key, ""));
    return true;
}

void ZRNDatabaseManager::editItemData(ZRNItemData* item, Ref* owner, ZRNWriteCompletion completion) {
    const std::string key = writes_.add(owner, std::move(completion));
    if (!item) return completeUnsentWrite(key, QXError::Create());

    const std::string id = item->getDocumentID();
    QXFirebaseFirestore::Instance()->updateData(itemsCollectionPath(), id, documentOf(item), completeWrite(key, id));
}

void ZRNDatabaseManager::deleteItemData(const std::string& documentId, Ref* owner, ZRNWriteCompletion completion) {
    const std::string key = writes_.add(owner, std::move(completion));
    QXFirebaseFirestore::Instance()->deleteData(itemsCollectionPath(), documentId,
                                                completeWrite(key, documentId, true));
}

void ZRNDatabaseManager::myItemList(Ref* owner, ZRNItemListBlock completion) {
    const std::string key = addOwnerBlock(owner, std::move(completion));
    const auto* user = QXFirebaseAuth::Instance()->currentAuthUser();
    if (!user) return completeUnsent(key, nullptr);
    sendQuery(key, where(Operation::isEqualTo, "uid", user->uid()));
}

void ZRNDatabaseManager::searchItemTitle(const std::string& title, Ref* owner, ZRNItemListBlock completion) {
    sendQuery(addOwnerBlock(owner, std::move(completion)), where(Operation::isEqualTo, "title", title));
}

void ZRNDatabaseManager::searchItemTag(const std::string& tag, Ref* owner, ZRNItemListBlock completion) {
    const std::string key = QXStringUtils::format("searchItemTag-%s", tag.c_str());
    callbacks_.add(key, owner, std::move(completion));
    sendQuery(key, where(Operation::arrayContains, "tags", tag));
}

void ZRNDatabaseManager::searchItemLocation(QXLocationCoordinate2D center, double distance, Ref* owner,
                                            ZRNItemListBlock completion) {
    const std::string key = QXStringUtils::format("searchItemLocation-%d-%d", saturatingCast<int>(center.latitude),
                                                  saturatingCast<int>(center.longitude));
    callbacks_.add(key, owner, std::move(completion));
    QXFirebaseFirestore::Instance()->queryGeoPoint(
        itemsCollectionPath(), locationField, center, distance, false,
        [this, key](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) { onBlock(key, snapshot, error); });
}

void ZRNDatabaseManager::itemRanking(int year, const std::string& category, const std::string& comparator,
                                     int likeCount, Ref* owner, ZRNItemListBlock completion) {
    const std::string key = QXStringUtils::format("itemRanking-%d-%s-%d", year, category.c_str(), likeCount);
    callbacks_.add(key, owner, std::move(completion));

    auto* query = QXFBFSQuery::Create();
    for (const auto& comparison : rankingComparisons) {
        if (comparator != comparison.comparator) continue;
        query->queryWhereField(comparison.operation, ZRNItemData::likeCountKey(year), Value(likeCount));
    }
    if (!category.empty()) query->queryWhereField(Operation::isEqualTo, "item_category", Value(category));
    sendQuery(key, query->queryWhereField(Operation::limitedTo, "", Value(rankingLimit)));
}

void ZRNDatabaseManager::setLikeItem(const std::string& documentId, int currentCount, Ref* owner,
                                     ZRNWriteCompletion completion) {
    vote(likeKeyPrefix, documentId, currentCount, 1, writes_.add(owner, std::move(completion)));
}

void ZRNDatabaseManager::setDislikeItem(const std::string& documentId, int currentCount, Ref* owner,
                                        ZRNWriteCompletion completion) {
    vote(dislikeKeyPrefix, documentId, currentCount, -1, writes_.add(owner, std::move(completion)));
}

void ZRNDatabaseManager::vote(const char* keyPrefix, const std::string& documentId, int currentCount, int step,
                              const std::string& key) {
    // A set that was never stored has no document to count the vote in: nothing is noted, and nothing sent.
    if (documentId.empty()) {
        return completeUnsentWrite(key,
                                   QXError::Create()->init("ZRNDatabaseManager", QXFBFSErrorCode::unnamedDocument, {}));
    }
    const int year = QXDate::Create()->getYear();
    const std::string flag = voteKey(keyPrefix, documentId, year);
    const std::string collection = itemsCollectionPath();
    const std::string field = ZRNItemData::likeCountKey(year);
    auto* defaults = QXUserDefaults::Instance();
    const bool wasNoted = defaults->boolForKey(flag);
    // Only a new note waits for its write's answer; the store keeps the id of that one until it is settled.
    const QXFBFSWriteId write = QXFBFSWriteId::make(!wasNoted);
    // Noted first: a vote stored while its note could not be saved would be offered again after a restart, and count
    // twice. Until its answer is heard, the note is pending with the id of its write, so that a start after a quit or a
    // kill can ask the store whether it applied it.
    defaults->setBoolForKey(flag, true);
    if (!wasNoted) {
        ValueMap votes = pendingVotes();
        votes[flag] = Value(ValueMap{{pendingWriteIdKey, Value(write.text)}});
        setPendingVotes(votes);
    }
    if (!defaults->synchronize()) {
        defaults->setBoolForKey(flag, wasNoted);
        if (!wasNoted) forgetPendingVote(flag);
        return completeUnsentWrite(key, QXError::Create());
    }

    const int newCount = saturatingCast<int>(static_cast<double>(currentCount) + step);
    const auto settle = [this, key, documentId, flag, field, wasNoted, writeId = write.text](
                            auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
        // A vote that the store refused can be cast again, unless it holds one of this account's already. One whose
        // answer was lost may have been applied: taking its note back would let it count twice.
        const bool isUnknown = error && error->code() == QXFBFSErrorCode::unreachable;
        const bool counts = !error || error->code() == QXFBFSErrorCode::alreadyCounted;
        if (!wasNoted && !isUnknown) settleVote(flag, counts, writeId);
        RefVector<ZRNItemData> counted;
        if (snapshot && !snapshot->documents().empty()) counted.emplace_back(itemOf(*snapshot->documents().front()));
        finishWrite(key, documentId, error, false, std::move(counted));
    };
    const auto send = [collection, documentId, field, newCount, step, settle, write] {
        QXFirebaseFirestore::Instance()->updateVote(collection, documentId, field, newCount, step, settle, write);
    };

    // A note of an older version has no id and is judged by the count it wrote, which this vote changes: it is settled
    // first, or this one is not sent.
    std::vector<std::pair<std::string, Value>> earlier;
    for (const auto& [pending, entry] : pendingVotes()) {
        if (pending != flag && unsettled_.contains(pending) && entry["collection"].asString() == collection &&
            entry["document"].asString() == documentId && entry["field"].asString() == field) {
            earlier.emplace_back(pending, entry);
        }
    }
    if (earlier.empty()) return send();
    const auto remaining = std::make_shared<size_t>(earlier.size());
    const auto isKnown = std::make_shared<bool>(true);
    for (const auto& [pending, entry] : earlier) {
        askWhetherStored(pending, entry, [=, this](bool known) {
            *isKnown = *isKnown && known;
            if (--*remaining > 0) return;
            if (*isKnown) return send();
            if (!wasNoted) settleVote(flag, false, "");
            finishWrite(key, documentId, QXError::Create());
        });
    }
}

void ZRNDatabaseManager::settlePendingVotes() {
    for (const auto& [flag, vote] : pendingVotes()) {
        if (const std::string writeId = vote[pendingWriteIdKey].asString(); !writeId.empty()) {
            // Named anew, as clang 14 lets no lambda capture a structured binding.
            QXFirebaseFirestore::Instance()->isWriteApplied(
                writeId, [flag = flag, writeId](bool isApplied, QXError* error) {
                    // A store that cannot be read leaves the vote pending. So does a note that has changed meanwhile.
                    if (error || pendingVotes()[flag][pendingWriteIdKey].asString() != writeId) return;
                    settleVote(flag, isApplied, writeId);
                });
            continue;
        }
        if (vote["collection"].asString().empty() || vote["document"].asString().empty() ||
            vote["field"].asString().empty()) {
            // Nothing to ask after: the note stays as a plain one.
            forgetPendingVote(flag);
            continue;
        }
        unsettled_.insert(flag);
        askWhetherStored(flag, vote, nullptr);
    }
}

void ZRNDatabaseManager::askWhetherStored(const std::string& flag, const Value& vote,
                                          std::function<void(bool isKnown)> then) {
    const auto settle = [this, flag, document = vote["document"].asString(), then = std::move(then)](
                            auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
        if (!error && unsettled_.erase(flag) > 0) {
            // No set holds the count: a reply without documents.
            const bool counts = snapshot && std::ranges::any_of(snapshot->documents(), [&](const auto& set) {
                                    return set->documentId() == document;
                                });
            settleVote(flag, counts, "");
        }
        if (then) then(!unsettled_.contains(flag));
    };
    auto* query = QXFBFSQuery::Create()->queryWhereField(Operation::isEqualTo, vote["field"].asString(),
                                                         Value(vote["count"].asInt()));
    QXFirebaseFirestore::Instance()->query(vote["collection"].asString(), query, settle);
}

bool ZRNDatabaseManager::isVoteLikeItem(const std::string& documentId) const {
    return QXUserDefaults::Instance()->boolForKey(voteKey(likeKeyPrefix, documentId));
}

bool ZRNDatabaseManager::isVoteDislikeItem(const std::string& documentId) const {
    return QXUserDefaults::Instance()->boolForKey(voteKey(dislikeKeyPrefix, documentId));
}

void ZRNDatabaseManager::onBlock(const std::string& key, QXFBFSQuerySnapshot* snapshot, QXError* error) {
    if (error) return callbacks_.call(key, {}, error);
    RefVector<ZRNItemData> items;
    if (snapshot) {
        for (const auto& document : snapshot->documents()) {
            items.emplace_back(itemOf(*document));
            QX_LOG(QXDebugTag::verbose, " ValueMap : %s", Value(items.back()->getDatas()).getDescription().c_str());
        }
    }
    callbacks_.call(key, std::move(items));
}

void ZRNDatabaseManager::removeBlock(Ref* owner) {
    callbacks_.remove(owner);
    writes_.remove(owner);
}

void ZRNDatabaseManager::setUserData(ZRNUserData* userData) {
    userData_ = userData;
}

std::string ZRNDatabaseManager::addOwnerBlock(Ref* owner, ZRNItemListBlock completion) {
    std::string key = std::to_string(callbacks_.idOf(owner));
    callbacks_.add(key, owner, std::move(completion));
    return key;
}

void ZRNDatabaseManager::sendQuery(const std::string& key, QXFBFSQuery* query) {
    QXFirebaseFirestore::Instance()->query(
        itemsCollectionPath(), query,
        [this, key](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) { onBlock(key, snapshot, error); });
}

QXFBFSBlock ZRNDatabaseManager::completeWrite(const std::string& key, const std::string& documentId, bool deletes) {
    return [this, key, documentId, deletes](auto*, auto*, QXError* error) {
        finishWrite(key, documentId, error, deletes);
    };
}

void ZRNDatabaseManager::finishWrite(const std::string& key, const std::string& documentId, QXError* error,
                                     bool deletes, RefVector<ZRNItemData> sets) {
    // The set's lists hear of it first, so that a screen that the outcome opens finds them as they are.
    const bool isGone = error ? error->code() == QXFBFSErrorCode::missingDocument : deletes;
    if (isGone && !documentId.empty()) {
        QXNotificationCenter::Instance()->postNotification(ZRNNotificationName::setDeleted,
                                                           QXValue::Create()->init(documentId));
    }
    writes_.callOnce(key, std::move(sets), error);
}

void ZRNDatabaseManager::completeUnsent(const std::string& key, QXError* error) {
    QXEventDispatcher::post([this, key, error = RefPtr(error)] { callbacks_.call(key, {}, error); });
}

void ZRNDatabaseManager::completeUnsentWrite(const std::string& key, QXError* error) {
    QXEventDispatcher::post([this, key, error = RefPtr(error)] { writes_.callOnce(key, {}, error); });
}

}  // namespace community
