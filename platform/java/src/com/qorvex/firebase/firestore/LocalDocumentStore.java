package com.qorvex.firebase.firestore;

import com.qorvex.firebase.backend.LocalBackend;
import com.qorvex.host.Host;
import java.util.ArrayList;
import java.util.List;

/**
 * Collections of documents in the local backend. Every field is indexed, and a document and its index rows change in one
 * transaction.
 */
public final class LocalDocumentStore implements DocumentStore {
    // How long the id of an applied write is kept. A write is sent again only within its own run, or by a note of the
    // device that waits for the next start: a day covers any retry, and a kept id, which a note waits for, is kept until
    // the device says that it has settled the note, or for the year to which the note's vote belongs, after which the
    // note is of no use. Every write prunes the ids whose time is up. The server keeps them as long
    // (community.is_write_expired), which a test holds equal to these.
    private static final long RETRY_SECONDS = 24 * 3600;
    private static final long NOTE_SECONDS = 366 * 24 * 3600;
    /**
     * An id that no note waits for is pruned once this many later writes have been applied, so that a flood of writes
     * within a day does not grow the table without bound; a retry comes long before. Kept ids are bounded by the notes,
     * at most one for each vote whose answer a device has not heard. The server keeps as many of each player's
     * (community.begin_write), which a test holds equal to this.
     */
    private static final int MOST_RETRY_IDS = 10_000;

    /** Keeps rounding from cutting off a place that lies exactly on the circle. */
    static final double LATITUDE_MARGIN = 1e-9;

    @Override
    public List<Document> find(Query query) {
        List<Object> arguments = new ArrayList<>();
        String sql = query.toSql(arguments);
        return select(sql, arguments.toArray());
    }

    @Override
    public List<Document> findNear(String collection, GeoPoint centre, double kilometres) {
        double band = GeoPoint.degreesOf(kilometres) + LATITUDE_MARGIN;
        List<Document> documents = select(
                "SELECT id, members FROM document_index CROSS JOIN documents USING (collection, id)"
                        + " WHERE collection = ? AND field = ? AND kind = ? AND value BETWEEN ? AND ? ORDER BY +id",
                collection, centre.field(), IndexValue.GEO_POINT, centre.latitude() - band, centre.latitude() + band);
        documents.removeIf(document -> centre.kilometresTo(document.geoPoint()) > kilometres);
        return documents;
    }

    @Override
    public void add(String collection, Json fields, WriteId write) {
        Document document = new Document(DocumentIds.next(), new Json());
        document.merge(fields);
        write(write, () -> insert(collection, document));
    }

    @Override
    public void update(String collection, String id, Patch change, WriteId write) {
        write(write, () -> {
            List<Document> found =
                    select("SELECT id, members FROM documents WHERE collection = ? AND id = ?", collection, id);
            if (found.isEmpty()) throw new MissingDocument(collection, id);
            change.applyTo(found.get(0));
            erase(collection, id);
            insert(collection, found.get(0));
        });
    }

    @Override
    public void delete(String collection, String id, WriteId write) {
        write(write, () -> erase(collection, id));
    }

    @Override
    public boolean isApplied(String writeId) {
        return !LocalBackend.run("SELECT 1 FROM applied_writes WHERE id = ?", writeId).isEmpty();
    }

    @Override
    public void forget(String writeId) {
        LocalBackend.run("DELETE FROM applied_writes WHERE id = ?", writeId);
    }

    private List<Document> select(String sql, Object... arguments) {
        List<Document> documents = new ArrayList<>();
        for (Object[] row : LocalBackend.run(sql, arguments)) {
            documents.add(new Document((String) row[0], Json.parse((String) row[1])));
        }
        return documents;
    }

    /**
     * Applies the work and records its id in one transaction, or, when the id is already recorded, does nothing: the
     * write was applied before, and its answer was lost or it was sent again. An id recorded for another write throws
     * {@link OtherWrite}, since answering it as stored would tell its sender of a write that was never made. An id
     * that an older version recorded has no digest, and is taken for the same write. The table is the backend's, which
     * makes it, and adds the digest to an older store's, with every connection.
     */
    private void write(WriteId write, Runnable work) {
        LocalBackend.transaction(() -> {
            long now = clock();
            LocalBackend.run("DELETE FROM applied_writes WHERE kept IN (0, 1) AND kept_until < ?", now);
            if (write.text().isEmpty()) {
                work.run();
                return;
            }
            List<Object[]> applied = LocalBackend.run("SELECT digest FROM applied_writes WHERE id = ?", write.text());
            if (!applied.isEmpty()) {
                Object digest = applied.get(0)[0];
                if ("".equals(digest) || write.digest().equals(digest)) return;
                throw new OtherWrite(write.text());
            }
            work.run();
            long keptUntil = now + (write.isKept() ? NOTE_SECONDS : RETRY_SECONDS);
            LocalBackend.run("INSERT INTO applied_writes (id, kept, kept_until, digest) VALUES (?, ?, ?, ?)",
                    write.text(), write.isKept() ? 1 : 0, keptUntil, write.digest());
            LocalBackend.run("DELETE FROM applied_writes WHERE kept = 0 AND sequence <= last_insert_rowid() - ?",
                    MOST_RETRY_IDS);
        });
    }

    /**
     * The time by which ids are kept: the device's clock, but never earlier than at a write before. A clock set back
     * and then right again would otherwise prune, at the first write after, an id that a note still waits for, and the
     * vote would be offered again. A clock set ahead keeps every id longer, which the bounds above keep in measure.
     */
    private static long clock() {
        LocalBackend.run("INSERT INTO properties VALUES ('write_clock', ?) ON CONFLICT (name) DO UPDATE"
                + " SET value = max(CAST(value AS INTEGER), CAST(excluded.value AS INTEGER))", (long) Host.now());
        return (Long) LocalBackend.run("SELECT CAST(value AS INTEGER) FROM properties WHERE name = 'write_clock'")
                .get(0)[0];
    }

    private static void insert(String collection, Document document) {
        LocalBackend.run(
                "INSERT INTO documents VALUES (?, ?, ?)", collection, document.id(), document.content().toString());
        // An array may hold one element twice.
        document.forEachIndexValue((field, value) -> LocalBackend.run(
                "INSERT OR IGNORE INTO document_index VALUES (?, ?, ?, ?, ?)",
                collection, field, value.kind(), value.cell(), document.id()));
    }

    private static void erase(String collection, String id) {
        LocalBackend.run("DELETE FROM documents WHERE collection = ? AND id = ?", collection, id);
        LocalBackend.run("DELETE FROM document_index WHERE collection = ? AND id = ?", collection, id);
    }
}
