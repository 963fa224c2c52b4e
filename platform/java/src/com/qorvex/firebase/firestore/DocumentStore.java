package com.qorvex.firebase.firestore;

import java.util.List;

/**
 * Collections of documents, as the bridge's requests reach them: the SQLite file of the data folder, or the community
 * server for the collections that the community shares. For one thread; whatever cannot be done throws.
 *
 * <p>A write that carries an id is applied once: the store records the id in the write's own transaction, and a write
 * whose id it has recorded changes nothing.
 */
public interface DocumentStore {
    /** What a write throws whose id the store applied to another write. */
    final class OtherWrite extends IllegalArgumentException {
        OtherWrite(String id) {
            super("the write id " + id + " names another write");
        }

        /** With the server's own words. */
        OtherWrite(String message, Throwable cause) {
            super(message, cause);
        }
    }

    /** What a vote throws that the store has counted already: the account's like, or dislike, of that year. */
    final class AlreadyCounted extends IllegalStateException {
        AlreadyCounted(String message) {
            super(message);
        }
    }

    /** What an update of a document that does not exist, or no longer, throws. */
    final class MissingDocument extends IllegalArgumentException {
        MissingDocument(String collection, String id) {
            super("no document " + id + " in " + collection);
        }

        /** With the server's own words. */
        MissingDocument(String message) {
            super(message);
        }
    }

    List<Document> find(Query query);

    /** The documents whose geo point is in the centre's field and no further away, in the order of their ids. */
    List<Document> findNear(String collection, GeoPoint centre, double kilometres);

    void add(String collection, Json fields, WriteId write);

    /** The document has to exist, or this throws {@link MissingDocument}, unless the write was already applied. */
    void update(String collection, String id, Patch change, WriteId write);

    /**
     * A vote of this device on a document: the field of its count, with the count that the device shows once it is cast,
     * and its step, 1 for a like and -1 for a dislike. Returns the count that the document then holds, or null where
     * that is not known. A store that this device alone writes keeps the count sent, as any update; one that many
     * devices share moves its own count by the step, and counts each account's like and dislike of a document once a
     * year, or throws {@link AlreadyCounted}.
     */
    default Number vote(String collection, String id, String field, Number count, int step, WriteId write) {
        update(collection, id, Patch.set(field, count), write);
        return count;
    }

    /** A document that is already gone counts as deleted. */
    void delete(String collection, String id, WriteId write);

    /** Whether the write of that id was applied, as far as its id is still kept. */
    boolean isApplied(String writeId);

    /** No note waits for the id any longer. */
    void forget(String writeId);

    /**
     * From now on, runs `changed` on the backend's worker whenever another machine may have changed the collection, in
     * place of any earlier one for it. A store that no other machine writes never runs it.
     */
    default void listen(String collection, Runnable changed) {}
}
