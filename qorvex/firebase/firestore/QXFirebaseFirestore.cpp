/*
 * Turns each call on the document store into a JSON request to a static Java method, and each JSON
 * reply into a snapshot or an error for the caller's block. Request methods build a map and pass
 * it to `send`, which adds a reply key, or straight to `post` when no answer is wanted; `post`
 * checks the texts and calls Java. Replies enter through the exported JNI function, cross the
 * event queue and reach `onQuery`, which finds the block by the key that came back. Blocks of
 * single requests wait in `waiting_`, those of listeners in `blocks_`.
 */
#include "qorvex/firebase/firestore/QXFirebaseFirestore.h"

#include <random>

#include "platform/engine/jni/JavaConversion.h"
#include "platform/firebase/backend/LocalBackend.h"
#include "qorvex/firebase/firestore/QXFBFSQuery.h"
#include "qorvex/firebase/firestore/QXFBFSQuerySnapshot.h"
#include "qorvex/firebase/firestore/QXFBFSValue.h"
#include "qorvex/firebase/firestore/QXFBFSValueGeoPoint.h"
#include "qorvex/formats/json/QXJson.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXError.h"
#include "qorvex/runtime/QXDebug.h"
#include "qorvex/runtime/events/QXEventDispatcher.h"

namespace qorvex {
namespace {

constexpr char javaClass[] = "com/qorvex/firebase/QXFirebaseFirestore";
// Serves only the log line in `onQuery`; it repeats the name of the exported function at the end
// by hand, so the two must change together.
constexpr char replyFunction[] = "Java_com_qorvex_firebase_QXFirebaseFirestore_nativeOnQuery";

constexpr char pathMember[] = "collection_path";
constexpr char keyMember[] = "block_key";
constexpr char listenerMember[] = "is_snapshot_listener";
constexpr char documentIdMember[] = "document_id";
constexpr char fieldNameMember[] = "field_name";
constexpr char fieldsMember[] = "datas";
/// Present, with the store's message, only in the reply to a request that failed.
constexpr char errorMember[] = "error";
/// Beside the error, why the store refused, when that is not only its message.
constexpr char errorReasonMember[] = "error_reason";
// A reason that has no row here leaves the code at `refused`. `unnamedDocument` and
// `unstorableText` have none because they tell of requests that never reached the store, so no
// reply brings them.
constexpr struct {
    const char* reason;
    long code;
} errorReasons[] = {
    {"missing_document", QXFBFSErrorCode::missingDocument},
    {"not_allowed", QXFBFSErrorCode::notAllowed},
    {"past_bound", QXFBFSErrorCode::pastBound},
    {"unreachable", QXFBFSErrorCode::unreachable},
    {"server_failed", QXFBFSErrorCode::serverFailed},
    {"untrusted", QXFBFSErrorCode::untrusted},
    {"already_counted", QXFBFSErrorCode::alreadyCounted},
};
// Continues a fault found by `unstorableTextIn`, as in "a text holds a NUL, which no store keeps
// as it is, so the request was not sent".
constexpr char unstorableTextMessage[] = ", which no store keeps as it is, so the request was not sent";
constexpr char errorDomain[] = "QXFirebaseFirestore";
constexpr char errorMessageKey[] = "QXLocalizedDescriptionKey";
/// Stands, in both directions, for the geo point whose field is named by its "key".
constexpr char geoPointMember[] = "firestore_geo_point";
/// The id of a write, and whether the store keeps it until it is told to forget it.
constexpr char writeIdMember[] = "write_id";
constexpr char writeKeptMember[] = "write_kept";
/// Beside the fields of an update, the step that makes it a vote.
constexpr char voteStepMember[] = "vote_step";
// Each word gives 32 bits and eight hex digits, so an id has 4 * 8 = 32 characters, well within
// the 128 that the store accepts.
constexpr size_t writeIdWords = 4;

// An empty part keeps its dash: "query", "sets" and "" give "query-sets-".
std::string blockKey(const std::string& operation, const std::string& first, const std::string& second) {
    return operation + '-' + first + '-' + second;
}

// Reverses `valuesWithData`: every member becomes a field of its own name, except the geo point,
// whose name is inside it.
QXFBFSDocumentSnapshot* readDocument(const std::string& documentId, const ValueMap& members) {
    RefMap<Ref> fields;
    for (const auto& [name, value] : members) {
        if (name == geoPointMember) {
            // A member {"key": "place", "latitude": 1.5, "longitude": 2} becomes the field
            // "place"; the fixed member name itself never shows up among the fields.
            fields[value["key"].asString()] =
                QXFBFSValueGeoPoint::Create()->init({value["latitude"].asDouble(), value["longitude"].asDouble()});
        } else {
            fields[name] = QXFBFSValue::Create()->init(value);
        }
    }
    return QXFBFSDocumentSnapshot::Create()->init(documentId, std::move(fields));
}

// Ids and contents are two lists matched by position, and the ids alone decide how many documents
// there are.
QXFBFSQuerySnapshot* readSnapshot(const Value& reply) {
    const ValueVector& ids = reply["document_id_list"].asVector();
    if (ids.empty()) return nullptr;

    const ValueVector& contents = reply["document_snapshots"].asVector();
    // Stands in for contents that the reply lacks: with three ids and two contents, the third
    // document is read from this empty value instead of past the end. It is a named variable so
    // that the reference in the loop binds to it without a copy.
    const Value missing;
    RefVector<QXFBFSDocumentSnapshot> documents;
    for (size_t index = 0; index < ids.size(); ++index) {
        const Value& content = index < contents.size() ? contents[index] : missing;
        documents.emplace_back(readDocument(ids[index].asString(), content.asMap()));
    }
    return QXFBFSQuerySnapshot::Create()->init(std::move(documents));
}

// The presence of the error member makes a reply a failure, not its text, so an empty message
// still yields an error. Null means that the request succeeded.
QXError* readError(const Value& reply) {
    const Value& message = reply[errorMember];
    if (message.isNone()) return nullptr;
    long code = QXFBFSErrorCode::refused;
    for (const auto& [reason, reasonCode] : errorReasons) {
        if (reply[errorReasonMember].asString() == reason) code = reasonCode;
    }
    return QXError::Create()->init(errorDomain, code, {{errorMessageKey, Value(message.asString())}});
}

/// The request with the write's id, made here when the caller has none.
ValueMap withWriteId(ValueMap request, QXFBFSWriteId write) {
    // The new id replaces the whole argument, including `isKept`. A write named here is thus never
    // kept, which fits, as its caller is not told the id and could not ask after it.
    if (write.text.empty()) write = QXFBFSWriteId::make();
    request[writeIdMember] = Value(std::move(write.text));
    // The member is left out for a write that is not kept, rather than sent as false.
    if (write.isKept) request[writeKeptMember] = Value(true);
    return request;
}

}  // namespace

QXFBFSWriteId QXFBFSWriteId::make(bool isKept) {
    // Straight from the system: the engine's own numbers repeat after a test seeds them, and two processes would then
    // make the same id, the second of whose writes would be taken as applied.
    std::random_device random("/dev/urandom");
    std::string text;
    // The padding keeps every word at eight digits: 0x2a is written as "0000002a". Without it ids
    // would vary in length, and different words could join to the same text.
    for (size_t word = 0; word < writeIdWords; ++word) text += QXStringUtils::format("%08x", random());
    return {std::move(text), isKept};
}

QXFirebaseFirestore::QXFirebaseFirestore() {
    createPeer(this, javaClass);
}

QXFirebaseFirestore::~QXFirebaseFirestore() {
    QXObjectNative::releaseNative();
}

void QXFirebaseFirestore::query(const std::string& path, QXFBFSQuery* query, QXFBFSBlock block) {
    this->query(path, query, false, std::move(block));
}

// A null query sends an empty list of conditions and shares its key with a query whose tag is
// empty.
void QXFirebaseFirestore::query(const std::string& path, QXFBFSQuery* query, bool listener, QXFBFSBlock block) {
    ValueVector conditions;
    if (query) {
        for (const ValueMap& condition : query->querys()) conditions.emplace_back(condition);
    }
    send("query", queryKey(path, query), listener, std::move(block),
         {{pathMember, Value(path)}, {listenerMember, Value(listener)}, {"querys", Value(std::move(conditions))}});
}

// The key holds the path and the field but neither the centre nor the distance. A listener that is
// started again for a moved centre therefore takes the place of the earlier block on that field.
void QXFirebaseFirestore::queryGeoPoint(const std::string& path, const std::string& fieldName,
                                        QXLocationCoordinate2D centre, double distance, bool listener,
                                        QXFBFSBlock block) {
    send("queryGeoPoint", blockKey("queryGeoPoint", path, fieldName), listener, std::move(block),
         {{pathMember, Value(path)},
          {listenerMember, Value(listener)},
          {fieldNameMember, Value(fieldName)},
          {"latitude", Value(centre.latitude)},
          {"longitude", Value(centre.longitude)},
          {"distance", Value(distance)}});
}

// The entry is emptied, not erased; `getBlocks` gives an empty block in both cases. The path and
// the query's tag must equal those that the listener was started with, or another key is emptied.
void QXFirebaseFirestore::removeQuery(const std::string& path, QXFBFSQuery* query) {
    blocks_[queryKey(path, query)] = nullptr;
}

std::string QXFirebaseFirestore::addDocumentWithData(const std::string& path, const RefMap<Ref>& fields,
                                                     QXFBFSBlock block, QXFBFSWriteId write) {
    // The fields go in as a map, not as JSON, so that `post` can check every name and text in them
    // before it writes them out.
    send("addDocumentWithDataStatic", addKey(path), false, std::move(block),
         withWriteId({{pathMember, Value(path)}, {fieldsMember, Value(valuesWithData(fields))}}, std::move(write)));
    return {};
}

void QXFirebaseFirestore::updateData(const std::string& path, const std::string& documentId, const RefMap<Ref>& fields,
                                     QXFBFSBlock block, QXFBFSWriteId write) {
    send("updateDataStatic", updateKey(path, documentId), false, std::move(block),
         withWriteId({{pathMember, Value(path)},
                      {documentIdMember, Value(documentId)},
                      {fieldsMember, Value(valuesWithData(fields))}},
                     std::move(write)));
}

// A null value sends nothing, and the block is then not called. The value's type travels beside
// it, where the other updates send the bare value alone.
void QXFirebaseFirestore::updateData(const std::string& path, const std::string& documentId,
                                     const std::string& fieldName, QXFBFSValue* value, QXFBFSBlock block,
                                     QXFBFSWriteId write) {
    if (!value) return;
    send("updateFieldDataStatic", blockKey("updateData-field", path, documentId), false, std::move(block),
         withWriteId({{pathMember, Value(path)},
                      {documentIdMember, Value(documentId)},
                      {fieldNameMember, Value(fieldName)},
                      {"value", value->getValue()},
                      {"value_type", Value(value->getValueType())}},
                     std::move(write)));
}

// Passes no block, so the caller hears neither of success nor of failure.
void QXFirebaseFirestore::updateData(const std::string& path, const std::string& documentId,
                                     const std::string& fieldName, Value value) {
    updateData(path, documentId, fieldsWithValues({{fieldName, std::move(value)}}), nullptr);
}

// Goes to the same Java method as an update of several fields; only the step sets it apart. For a
// count shown as 12 after a like, the fields hold 12 and the step is 1. The fields are JSON text
// already, so `post` passes them on as they are.
void QXFirebaseFirestore::updateVote(const std::string& path, const std::string& documentId,
                                     const std::string& fieldName, int count, int step, QXFBFSBlock block,
                                     QXFBFSWriteId write) {
    send("updateDataStatic", updateKey(path, documentId), false, std::move(block),
         withWriteId({{pathMember, Value(path)},
                      {documentIdMember, Value(documentId)},
                      {fieldsMember, Value(jsonStringWithData(fieldsWithValues({{fieldName, Value(count)}})))},
                      {voteStepMember, Value(step)}},
                     std::move(write)));
}

void QXFirebaseFirestore::deleteData(const std::string& path, const std::string& documentId, QXFBFSBlock block,
                                     QXFBFSWriteId write) {
    ValueMap request =
        withWriteId({{pathMember, Value(path)}, {documentIdMember, Value(documentId)}}, std::move(write));
    // Only a request with a block goes through `send` and gets a reply key. The write id is added
    // before this choice, as both paths need it.
    if (block)
        return send("deleteDataStatic", blockKey("deleteData", path, documentId), false, std::move(block),
                    std::move(request));
    post("deleteDataStatic", std::move(request));
}

void QXFirebaseFirestore::isWriteApplied(const std::string& writeId, QXFBFSAppliedBlock block) {
    // The store answers with the id as the one document when it applied the write, and with none when it did not.
    send("isWriteAppliedStatic", blockKey("isWriteApplied", writeId, ""), false,
         [block = std::move(block)](auto*, QXFBFSQuerySnapshot* snapshot, QXError* error) {
             // With an error the flag is false but says nothing about the write, so a caller must
             // look at the error first.
             if (block) block(!error && snapshot && !snapshot->documents().empty(), error);
         },
         {{writeIdMember, Value(writeId)}});
}

void QXFirebaseFirestore::forgetWrite(const std::string& writeId) {
    post("forgetWriteStatic", {{writeIdMember, Value(writeId)}});
}

bool QXFirebaseFirestore::takeUntoldSetAside() {
    return !firebase::LocalBackend::takeUntoldSetAside().empty();
}

std::string QXFirebaseFirestore::queryKey(const std::string& path, const QXFBFSQuery* query) {
    return blockKey("query", path, query ? query->queryTag() : "");
}

std::string QXFirebaseFirestore::addKey(const std::string& path) {
    return blockKey("addDocumentWithData", "completion", path);
}

std::string QXFirebaseFirestore::updateKey(const std::string& path, const std::string& documentId) {
    return blockKey("updateData", path, documentId);
}

// The two maps cannot hold the same key, since those of single requests start with a digit, so the
// order of the lookups decides nothing.
QXFBFSBlock QXFirebaseFirestore::getBlocks(const std::string& key) const {
    if (const auto waiting = waiting_.find(key); waiting != waiting_.end()) return waiting->second;
    const auto found = blocks_.find(key);
    return found != blocks_.end() ? found->second : nullptr;
}

RefMap<Ref> QXFirebaseFirestore::fieldsWithValues(const ValueMap& values) {
    RefMap<Ref> fields;
    for (const auto& [name, value] : values) fields[name] = QXFBFSValue::Create()->init(value);
    return fields;
}

std::string QXFirebaseFirestore::jsonStringWithData(const RefMap<Ref>& fields) {
    return QXJson::stringFromJsonValueMap(valuesWithData(fields));
}

// The geo point is stored under one fixed member name with its own name inside, the form that
// `readDocument` takes apart. As that name is fixed, a map has room for one geo point.
ValueMap QXFirebaseFirestore::valuesWithData(const RefMap<Ref>& fields) {
    ValueMap members;
    for (const auto& [name, field] : fields) {
        if (const auto* value = kindCast<QXFBFSValue>(field.get())) {
            members[name] = value->getValue();
        } else if (const auto* point = kindCast<QXFBFSValueGeoPoint>(field.get())) {
            members[geoPointMember] = Value(ValueMap{{"key", Value(name)},
                                                     {"latitude", Value(point->getLatitude())},
                                                     {"longitude", Value(point->getLongitude())}});
        }
    }
    return members;
}

// Walks the value depth first and stops at the first fault, whose text comes back through every
// level unchanged.
std::string QXFirebaseFirestore::unstorableTextIn(const Value& value) {
    const auto check = [](std::string_view text, const char* what) -> std::string {
        // Needs a test of its own, because a NUL is valid UTF-8 and the conversion below is not
        // there to catch it.
        if (text.find('\0') != std::string_view::npos) return std::string(what) + " holds a NUL";
        // The conversion is run only to learn whether it succeeds; its result is dropped.
        if (!jni::utf8ToUtf16(text)) return std::string(what) + " holds bytes that are not UTF-8";
        return {};
    };
    switch (value.kind()) {
    case Value::Kind::Text: return check(value.asString(), "a text");
    case Value::Kind::Vector:
        for (const Value& element : value.asVector()) {
            if (std::string fault = unstorableTextIn(element); !fault.empty()) return fault;
        }
        return {};
    case Value::Kind::Map:
        for (const auto& [name, member] : value.asMap()) {
            if (std::string fault = check(name, "a name"); !fault.empty()) return fault;
            if (std::string fault = unstorableTextIn(member); !fault.empty()) return fault;
        }
        return {};
    case Value::Kind::IntMap:
        // The keys are numbers, so only the members can hold a text.
        for (const auto& [key, member] : value.asIntMap()) {
            if (std::string fault = unstorableTextIn(member); !fault.empty()) return fault;
        }
        return {};
    default: return {};
    }
}

void QXFirebaseFirestore::onQuery(const std::string& json) {
    const Value reply = QXJson::valueFromString(json);
    // A text that yields no members has no key to find a block by, so it is dropped without a log
    // line.
    if (reply.asMap().empty()) return;

    const std::string key = reply[keyMember].asString();
    // Taken out, or copied, because the block may send again under the same key or empty its own entry.
    QXFBFSBlock block;
    if (auto waiting = waiting_.extract(key)) {
        block = std::move(waiting.mapped());
    } else {
        block = getBlocks(key);
    }
    if (block) {
        // The error is looked for first, so a block never gets both an error and a snapshot.
        if (auto* error = readError(reply)) return block(this, nullptr, error);
        return block(this, readSnapshot(reply), nullptr);
    }
    // Reached when no block is under the key, as for a listener that was removed or a request sent
    // without a block.
    QXDebug::Instance()->log(QXDebugTag::error, "%s:%d] %s", replyFunction, __LINE__, "firebaseFirestore Block Error");
}

void QXFirebaseFirestore::send(const char* method, const std::string& key, bool listener, QXFBFSBlock block,
                               ValueMap request) {
    // A key of a listener starts with the name of a query, never with a digit. Any other names its request by number
    // and plain letters alone: the texts of what it is about, which are not always UTF-8 or free of NULs, could come
    // back changed and name nothing.
    std::string replyKey = listener ? key : std::to_string(++sentCount_) + '-' + method;
    // The third single request, if it is a geo query, gets "3-queryGeoPoint". Listeners do not
    // advance the count.
    request[keyMember] = Value(replyKey);
    // Its reply comes through the event queue, so the block is in place before it is heard.
    if (!post(method, std::move(request), block)) return;
    // The swap leaves the former block in the parameter, so it is let go only after the entry
    // holds the new one. A refused listener never gets here, and the earlier one stays in place.
    if (listener) {
        blocks_[replyKey].swap(block);
    } else if (block) {
        waiting_[replyKey] = std::move(block);
    }
}

bool QXFirebaseFirestore::post(const char* method, ValueMap request, QXFBFSBlock refused) {
    // The check covers the whole request, the reply key included, and comes before anything is
    // written as JSON.
    if (const std::string fault = unstorableTextIn(Value(request)); !fault.empty()) {
        QXDebug::Instance()->log(QXDebugTag::error, "firestore: %s not sent: %s", method, fault.c_str());
        if (!refused) return false;
        // Told as a reply is, later and on this thread, so that no caller hears of its request before it returns.
        QXEventDispatcher::post([ticket = LiveHandles<QXFirebaseFirestore>::Ticket(live_.handle()),
                                 refused = std::move(refused), message = fault + unstorableTextMessage] {
            // Holds the bridge for the length of the call, since the block may give up the last
            // other reference to it.
            const RefPtr bridge = ticket.find();
            refused(bridge.get(), nullptr,
                    QXError::Create()->init(errorDomain, QXFBFSErrorCode::unstorableText,
                                            {{errorMessageKey, Value(message)}}));
        });
        return false;
    }
    // Done after the check, which needs the map. The fields end up as a JSON text inside the JSON
    // of the request, so the receiver has to parse them separately.
    if (auto fields = request.find(fieldsMember); fields != request.end() && fields->second.isMap())
        fields->second = Value(QXJson::stringFromJsonValueMap(fields->second.asMap()));
    callStaticVoidMethod(method, Value(QXJson::stringFromJsonValueMap(request)));
    return true;
}

// JNI finds this function by its name, which spells the Java package, class and method; renaming
// one of those means renaming this too.
extern "C" JNIEXPORT void JNICALL Java_com_qorvex_firebase_QXFirebaseFirestore_nativeOnQuery(JNIEnv*, jclass,
                                                                                             jlong handle,
                                                                                             jstring json) {
    // The text is copied here because `json` is valid only during this call. The handle is looked
    // up later, when the event runs, as the bridge may be gone by then; the reply is then dropped.
    QXEventDispatcher::post([handle, reply = jni::toString(json)] {
        if (const auto bridge = LiveHandles<QXFirebaseFirestore>::find(handle)) bridge->onQuery(reply);
    });
}

}  // namespace qorvex
