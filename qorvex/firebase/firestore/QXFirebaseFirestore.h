#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/base/LiveHandles.h"
#include "platform/engine/base/RefMap.h"
#include "qorvex/foundation/QXObject.h"
#include "qorvex/foundation/QXObjectNative.h"
#include "qorvex/runtime/location/QXLocationCoordinate2D.h"

namespace qorvex {

class QXError;
class QXFBFSQuery;
class QXFBFSQuerySnapshot;
class QXFBFSValue;
class QXFirebaseFirestore;

/// The codes of the errors that the bridge hands to blocks.
namespace QXFBFSErrorCode {
inline constexpr long refused = 0;
/// The document that the request changes does not exist, or no longer.
inline constexpr long missingDocument = 1;
/// The community server's rules do not let this player make the change.
inline constexpr long notAllowed = 2;
/// The community server could not be reached, or its connection failed meanwhile.
inline constexpr long unreachable = 3;
/// The community server failed the request for a reason of its own, as when it ended a statement that ran too long.
inline constexpr long serverFailed = 4;
/// The server that answered is not the community server that the settings trust: its certificate does not come from
/// their authority, or does not name their host. Nothing was sent to it, so a write was not made.
inline constexpr long untrusted = 5;
/// The request names no document, as for a set that was never stored, so the store was not asked.
inline constexpr long unnamedDocument = 6;
/// A text of the request holds a NUL or bytes that are not UTF-8, which no store keeps as they are, so nothing was
/// sent: sent again as it is, it would be refused again.
inline constexpr long unstorableText = 7;
/// The community server has counted this account's vote of that kind on the document in that year already.
inline constexpr long alreadyCounted = 8;
/// The community server's rules refuse the change for a bound of what a document or an account holds: the set is
/// larger than a set may be, or the account holds as many sets as it may.
inline constexpr long pastBound = 9;
}  // namespace QXFBFSErrorCode

/// The snapshot is null for a reply without documents, which is also how a write reports success. A request that the
/// store refused gets an error, which carries the store's message, and no snapshot.
using QXFBFSBlock = std::function<void(QXFirebaseFirestore*, QXFBFSQuerySnapshot*, QXError*)>;
/// Whether the store applied the write; with an error, and no answer, when it could not be read.
using QXFBFSAppliedBlock = std::function<void(bool isApplied, QXError*)>;

/// The name of one write, made on the device. The store applies a write once: sent again under the same id, as after a
/// lost answer, it is answered as stored and changes nothing. Another write under an id that the store applied is
/// refused, and so is an id that is empty or longer than 128 characters, given by the caller.
struct QXFBFSWriteId {
    /// 128 random bits, as hex.
    static QXFBFSWriteId make(bool isKept = false);

    std::string text;
    /// The store keeps the id of an applied write that is kept until `forgetWrite`, for a year at most, so that a note
    /// on the device may ask after it however long it waits; any other for a day, long enough for a retry.
    bool isKept = false;
};

/// The bridge to the document store in the Java half. Requests and blocks both run on the rendering thread.
///
/// A reply finds its block by a key that is sent with the request. A request that is answered once, which is every one
/// but a listener, has a key of its own: its block gets its own reply, once, whatever else is in flight, and is then
/// let go. A listener's key is made from the query alone, so that a later listener of the same query takes its place;
/// its block stays in place, and hears every reply of the one listener that the Java half keeps under that key.
///
/// Every write carries a `QXFBFSWriteId`: the caller's, or one made here when it passes none. A caller that may have to
/// learn later, in another run, whether its write was stored keeps the id with a note, sends it kept, and asks
/// `isWriteApplied`; once the note is settled it calls `forgetWrite`. Sending a write again is safe only under its
/// first id.
class QXFirebaseFirestore : public QXObject, public QXObjectNative {
    QX_KIND(QXFirebaseFirestore, QXObject)
    QX_SINGLETON(QXFirebaseFirestore)

public:
    QXFirebaseFirestore();
    ~QXFirebaseFirestore() override;

    void query(const std::string& path, QXFBFSQuery* query, QXFBFSBlock block);
    /// A listener is answered at once, and again whenever its result changes.
    void query(const std::string& path, QXFBFSQuery* query, bool listener, QXFBFSBlock block);
    /// The documents whose geo point `fieldName` is within `distance` kilometres of `centre`.
    void queryGeoPoint(const std::string& path, const std::string& fieldName, QXLocationCoordinate2D centre,
                       double distance, bool listener, QXFBFSBlock block);
    /// Empties the block of the query's listener. A listener in the Java half is not told, so its replies are logged
    /// and dropped. A request that waits for its one reply keeps its block, even one of an equal query: a store that
    /// gave up on an earlier reply may already have sent the next, and that one still gets its answer.
    void removeQuery(const std::string& path, QXFBFSQuery* query);

    /// Always returns the empty text: this side never learns the new document's id. The same write sent again adds no
    /// second document.
    std::string addDocumentWithData(const std::string& path, const RefMap<Ref>& fields, QXFBFSBlock block,
                                    QXFBFSWriteId write = {});
    /// Merges the fields into a document that exists.
    void updateData(const std::string& path, const std::string& documentId, const RefMap<Ref>& fields,
                    QXFBFSBlock block, QXFBFSWriteId write = {});
    /// The one request that heeds the value's type: an increment sent again does not count twice.
    void updateData(const std::string& path, const std::string& documentId, const std::string& fieldName,
                    QXFBFSValue* value, QXFBFSBlock block, QXFBFSWriteId write = {});
    void updateData(const std::string& path, const std::string& documentId, const std::string& fieldName, Value value);
    /// A vote: the field of the count, the count that the caller shows once the vote is cast, and the vote's step, 1
    /// for a like and -1 for a dislike. A store of this device alone keeps the count, as an update of the field would.
    /// One that many devices share moves the count that it holds by the step, so that votes at once all count, and
    /// counts an account's like and dislike once a year each, refusing another with `alreadyCounted`. The reply holds
    /// the document with the count that it then holds, or no document where that is not known.
    void updateVote(const std::string& path, const std::string& documentId, const std::string& fieldName, int count,
                    int step, QXFBFSBlock block, QXFBFSWriteId write = {});
    /// Without a block it is never answered. A document that is already gone counts as deleted.
    void deleteData(const std::string& path, const std::string& documentId, QXFBFSBlock block = nullptr,
                    QXFBFSWriteId write = {});

    /// Asks the store whether it applied the write of that id, which it knows while it keeps the id: a kept one until
    /// it is forgotten or a year has passed, any other for a day. The block runs on the rendering thread, once.
    void isWriteApplied(const std::string& writeId, QXFBFSAppliedBlock block);
    /// The store no longer needs to keep the id; never answered.
    void forgetWrite(const std::string& writeId);

    /// True once after the device's own store was found damaged and set aside in this run: what it kept is in the copy
    /// beside it, and the store starts empty.
    static bool takeUntoldSetAside();

    /// What a request is about, from which the key of its reply is made. Requests with equal keys here wait for
    /// each other where the store needs them in turn.
    static std::string queryKey(const std::string& path, const QXFBFSQuery* query);
    static std::string addKey(const std::string& path);
    static std::string updateKey(const std::string& path, const std::string& documentId);
    /// A copy of the block that waits under the reply key, or an empty one.
    QXFBFSBlock getBlocks(const std::string& key) const;

    /// Each value as a plain `QXFBFSValue`.
    static RefMap<Ref> fieldsWithValues(const ValueMap& values);
    /// Fields that hold none, and objects that are neither a value nor a geo point, are left out.
    static std::string jsonStringWithData(const RefMap<Ref>& fields);
    /// What `jsonStringWithData` writes, as a map.
    static ValueMap valuesWithData(const RefMap<Ref>& fields);
    /// Why no store can keep the texts of the value as they are: a text, or a name of a map, that holds a NUL or bytes
    /// that are not UTF-8. Empty when they can.
    static std::string unstorableTextIn(const Value& value);

    /// Hands a reply of the Java half to its block.
    void onQuery(const std::string& json);

    /// Does nothing.
    void test(int) {}

private:
    /// A listener's block goes under `key` itself; any other under a key of its own, made of its number and `method`.
    /// The fields of a write go under "datas" as a map, which is sent as its JSON text.
    void send(const char* method, const std::string& key, bool listener, QXFBFSBlock block, ValueMap request);
    /// Every request passes here. One whose texts, names or values, hold a NUL or bytes that are not UTF-8 is not
    /// sent: its block, if it has one, is told `QXFBFSErrorCode::unstorableText` on the next drain of the event queue.
    /// Whether it was sent.
    bool post(const char* method, ValueMap request, QXFBFSBlock refused = nullptr);

    /// The blocks of listeners, which stay.
    std::map<std::string, QXFBFSBlock> blocks_;
    /// The blocks that wait for their one reply, by reply key.
    std::map<std::string, QXFBFSBlock> waiting_;
    uint64_t sentCount_ = 0;
    LiveHandles<QXFirebaseFirestore>::Entry live_{this};
};

}  // namespace qorvex
