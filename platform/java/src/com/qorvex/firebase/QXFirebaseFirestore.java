package com.qorvex.firebase;

import com.qorvex.Peer;
import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.firebase.firestore.Document;
import com.qorvex.firebase.firestore.DocumentStore;
import com.qorvex.firebase.firestore.GeoPoint;
import com.qorvex.firebase.firestore.Json;
import com.qorvex.firebase.firestore.Patch;
import com.qorvex.firebase.firestore.Query;
import com.qorvex.firebase.firestore.ServerDocumentStore;
import com.qorvex.firebase.firestore.SplitDocumentStore;
import com.qorvex.firebase.firestore.WriteId;
import com.qorvex.host.Host;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.function.BiConsumer;
import java.util.function.Supplier;

/**
 * Carries out the bridge's JSON requests on the document store, in order, on the backend's worker: the local file, and
 * the community server for the shared collections when the settings name one. A write that
 * succeeds is answered with no documents. A request that fails, by an exception or an Error, is logged and, if it has a
 * block key, answered with an "error" member in place of the documents, and an "error_reason": "missing_document" when
 * the document that it changes does not exist, "not_allowed" when the community server's rules refuse it, "past_bound"
 * when they refuse it for a bound of what a document or an account holds, "unreachable" when the community server
 * could not be reached, "untrusted" when the server that answered is not the one that the settings trust, so that
 * nothing was sent, "server_failed" when it failed the request for a reason of its own, and "already_counted" for a
 * vote that the community server counted before.
 *
 * <p>A write names itself by its "write_id", kept until it is forgotten when "write_kept" is true. A write whose id the
 * store has applied is answered as stored and changes nothing; one without an id is applied each time. A malformed id,
 * or one that the store applied to another write, is refused.
 */
public final class QXFirebaseFirestore extends Peer {
    private static final String LOG_TAG = "firestore";
    /** The member of an update that makes it a vote, and holds its step. */
    private static final String VOTE_STEP = "vote_step";

    /** A query that is answered again whenever a write changes its result, here or, as the store hears, elsewhere. */
    private final class Listener {
        final String blockKey;
        final String collection;
        final Supplier<List<Document>> search;
        String lastReply;

        Listener(Json request, Supplier<List<Document>> search) {
            this.blockKey = request.text("block_key");
            this.collection = collection(request);
            this.search = search;
        }

        /** Throws when the search fails. */
        void replyIfChanged() {
            String reply = reply(blockKey, search.get());
            if (!reply.equals(lastReply)) nativeOnQuery(handle(), reply);
            lastReply = reply;
        }
    }

    // Only the worker uses these.
    private final DocumentStore store = SplitDocumentStore.fromSettings();
    private final Map<String, Listener> listeners = new HashMap<>();

    public static Object createNativeStatic(long handle, String key) {
        return obtain(QXFirebaseFirestore.class, handle, key);
    }

    public static Object createNative(long handle, String key) {
        return createNativeStatic(handle, key);
    }

    public static void query(String key, String json) {
        submit(key, json, (peer, request) -> {
            Query query = new Query(collection(request), request.get("querys", List.class));
            peer.answer(request, () -> peer.store.find(query));
        });
    }

    public static void queryGeoPoint(String key, String json) {
        submit(key, json, (peer, request) -> {
            GeoPoint centre = new GeoPoint(
                    request.text("field_name"), request.number("latitude"), request.number("longitude"));
            double kilometres = request.number("distance");
            peer.answer(request, () -> peer.store.findNear(collection(request), centre, kilometres));
        });
    }

    public static void addDocumentWithDataStatic(String key, String json) {
        submit(key, json, (peer, request) -> {
            peer.store.add(collection(request), fields(request), WriteId.of("add", request));
            peer.confirm(request);
        });
    }

    public static void updateDataStatic(String key, String json) {
        submit(key, json, (peer, request) -> {
            if (request.members().containsKey(VOTE_STEP)) {
                peer.vote(request);
                return;
            }
            peer.store.update(collection(request), documentId(request), Patch.merge(fields(request)),
                    WriteId.of("update", request));
            peer.confirm(request);
        });
    }

    public static void updateFieldDataStatic(String key, String json) {
        submit(key, json, (peer, request) -> {
            peer.store.update(collection(request), documentId(request), fieldChange(request),
                    WriteId.of("update of a field", request));
            peer.confirm(request);
        });
    }

    /** Answered only when the request has a block key. */
    public static void deleteDataStatic(String key, String json) {
        submit(key, json, (peer, request) -> {
            peer.store.delete(collection(request), documentId(request), WriteId.of("delete", request));
            if (blockKey(request).isEmpty()) {
                peer.tellListeners(collection(request));
            } else {
                peer.confirm(request);
            }
        });
    }

    /**
     * Answered under the block key with the id as the one document when the store applied the write of the
     * "write_id", with no documents when it did not, and with an error when it cannot tell.
     */
    public static void isWriteAppliedStatic(String key, String json) {
        submit(key, json, (peer, request) -> {
            String writeId = nonEmptyText(request, "write_id");
            List<String> ids = peer.store.isApplied(writeId) ? List.of(writeId) : List.of();
            nativeOnQuery(peer.handle(), new Json()
                    .put("block_key", blockKey(request))
                    .put("document_id_list", ids)
                    .put("document_snapshots", ids.stream().map(id -> new Json()).toList())
                    .toString());
        });
    }

    /** Never answered: the store no longer keeps the "write_id" for a note. */
    public static void forgetWriteStatic(String key, String json) {
        submit(key, json, (peer, request) -> peer.store.forget(nonEmptyText(request, "write_id")));
    }

    private static void submit(String key, String json, BiConsumer<QXFirebaseFirestore, Json> operation) {
        QXFirebaseFirestore peer = find(QXFirebaseFirestore.class, key);
        LocalBackend.WORKER.execute(() -> {
            Json request = null;
            try {
                request = Json.parse(json);
                operation.accept(peer, request);
            } catch (RuntimeException | Error failure) {
                // A request that cannot be read has no block to tell. Any other is answered whatever stopped it, an
                // Error too, or its block would wait for ever.
                peer.refuse(request == null ? "" : blockKey(request), failure);
            }
        });
    }

    private static Patch fieldChange(Json request) {
        String name = request.text("field_name");
        String type = request.text("value_type");
        return switch (type) {
            case "" -> Patch.set(name, request.get("value", Object.class));
            case "fieldValueForIntegerIncrement", "fieldValueForDoubleIncrement" ->
                Patch.increment(name, request.get("value", Number.class));
            case "fieldValueForServerTimestamp" -> Patch.timestamp(name);
            case "fieldValueForDelete" -> Patch.remove(name);
            default -> throw new IllegalArgumentException("unknown value type " + type);
        };
    }

    /**
     * A vote: one field, with the count that this device shows once the vote is cast, and the step of "vote_step", 1 for
     * a like and -1 for a dislike. Answered with the document and the count that the store then holds, where it says.
     */
    private void vote(Json request) {
        Json fields = fields(request);
        if (fields.members().size() != 1 || !(fields.members().values().iterator().next() instanceof Number count)) {
            throw new IllegalArgumentException("a vote holds one count");
        }
        if (!(request.members().get(VOTE_STEP) instanceof Number step)
                || step.doubleValue() != 1 && step.doubleValue() != -1) {
            throw new IllegalArgumentException("a vote steps by 1 or -1");
        }
        String field = fields.members().keySet().iterator().next();
        String id = documentId(request);
        Number counted = store.vote(collection(request), id, field, count, step.intValue(), WriteId.of("vote", request));
        List<Document> documents =
                counted == null ? List.of() : List.of(new Document(id, new Json().put(field, counted)));
        nativeOnQuery(handle(), reply(request.text("block_key"), documents));
        tellListeners(collection(request));
    }

    /** No message ends a listener, so any later query under its key takes its place. */
    private void answer(Json request, Supplier<List<Document>> search) {
        Listener listener = new Listener(request, search);
        listeners.remove(listener.blockKey);
        listener.replyIfChanged();
        if (request.get("is_snapshot_listener", Boolean.class)) {
            listeners.put(listener.blockKey, listener);
            store.listen(listener.collection, () -> tellListeners(listener.collection));
        }
    }

    private void confirm(Json write) {
        nativeOnQuery(handle(), reply(write.text("block_key"), List.of()));
        tellListeners(collection(write));
    }

    /** A listener whose search fails is told so itself: the write that changed its result has been answered. */
    private void tellListeners(String collection) {
        for (Listener listener : listeners.values()) {
            if (!listener.collection.equals(collection)) continue;
            try {
                listener.replyIfChanged();
            } catch (RuntimeException | Error failure) {
                refuse(listener.blockKey, failure);
            }
        }
    }

    private void refuse(String blockKey, Throwable failure) {
        Host.warn(LOG_TAG, "request failed: " + failure.getMessage());
        if (blockKey.isEmpty()) return;
        String message = failure.getMessage() == null ? failure.toString() : failure.getMessage();
        Json reply = new Json().put("block_key", blockKey).put("error", message);
        if (failure instanceof DocumentStore.MissingDocument) reply.put("error_reason", "missing_document");
        if (failure instanceof ServerDocumentStore.Refused refused) {
            reply.put("error_reason", refused.isPastBound() ? "past_bound" : "not_allowed");
        }
        if (failure instanceof DocumentStore.AlreadyCounted) reply.put("error_reason", "already_counted");
        if (failure instanceof ServerDocumentStore.Unreachable) reply.put("error_reason", "unreachable");
        if (failure instanceof ServerDocumentStore.Untrusted) reply.put("error_reason", "untrusted");
        if (failure instanceof ServerDocumentStore.Failure) reply.put("error_reason", "server_failed");
        nativeOnQuery(handle(), reply.toString());
    }

    private static String reply(String blockKey, List<Document> documents) {
        return new Json()
                .put("block_key", blockKey)
                .put("document_id_list", documents.stream().map(Document::id).toList())
                .put("document_snapshots", documents.stream().map(Document::content).toList())
                .toString();
    }

    /** Empty for a request that no block waits for. */
    private static String blockKey(Json request) {
        return request.members().get("block_key") instanceof String key ? key : "";
    }

    private static String collection(Json request) {
        return nonEmptyText(request, "collection_path");
    }

    private static String documentId(Json request) {
        return nonEmptyText(request, "document_id");
    }

    private static String nonEmptyText(Json request, String member) {
        String text = request.text(member);
        if (text.isEmpty()) throw new IllegalArgumentException(member + " is empty");
        return text;
    }

    /** The fields are JSON inside a text, which is empty when there was nothing to write. */
    private static Json fields(Json request) {
        String json = request.text("datas");
        return json.isEmpty() ? new Json() : Json.parse(json);
    }

    private static native void nativeOnQuery(long bridge, String json);
}
