package com.qorvex.firebase.firestore;

import com.qorvex.firebase.backend.LocalBackend;
import java.util.ArrayList;
import java.util.HexFormat;
import java.util.List;
import java.util.concurrent.ThreadLocalRandom;
import java.util.function.Consumer;

/**
 * Collections of documents in the local backend. Every field is indexed, and a document and its index rows change in one
 * transaction. For one thread; whatever cannot be done throws.
 */
public final class DocumentStore {
    private static final String[] SCHEMA = {
        "CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, id TEXT NOT NULL, members TEXT NOT NULL,"
                + " PRIMARY KEY (collection, id))",
        "CREATE TABLE IF NOT EXISTS document_index (collection TEXT, field TEXT, kind INTEGER, value, id TEXT,"
                + " PRIMARY KEY (collection, field, kind, value, id)) WITHOUT ROWID",
        "CREATE INDEX IF NOT EXISTS document_index_by_id ON document_index (collection, id, field, kind, value)",
    };

    /** What an update of a document that does not exist, or no longer, throws. */
    public static final class MissingDocument extends IllegalArgumentException {
        MissingDocument(String collection, String id) {
            super("no document " + id + " in " + collection);
        }
    }

    /** Keeps rounding from cutting off a place that lies exactly on the circle. */
    private static final double LATITUDE_MARGIN = 1e-9;

    private boolean hasSchema;
    private long lastIdTime;

    public List<Document> find(Query query) {
        List<Object> arguments = new ArrayList<>();
        String sql = query.toSql(arguments);
        return select(sql, arguments.toArray());
    }

    /** The documents whose geo point is in the centre's field and no further away, in the order of their ids. */
    public List<Document> findNear(String collection, GeoPoint centre, double kilometres) {
        double band = GeoPoint.degreesOf(kilometres) + LATITUDE_MARGIN;
        List<Document> documents = select(
                "SELECT id, members FROM document_index CROSS JOIN documents USING (collection, id)"
                        + " WHERE collection = ? AND field = ? AND kind = ? AND value BETWEEN ? AND ? ORDER BY +id",
                collection, centre.field(), IndexValue.GEO_POINT, centre.latitude() - band, centre.latitude() + band);
        documents.removeIf(document -> centre.kilometresTo(document.geoPoint()) > kilometres);
        return documents;
    }

    public void add(String collection, Json fields) {
        Document document = new Document(newId(), new Json());
        document.merge(fields);
        write(() -> insert(collection, document));
    }

    /** The document has to exist, or this throws {@link MissingDocument}. */
    public void update(String collection, String id, Consumer<Document> change) {
        write(() -> {
            List<Document> found =
                    select("SELECT id, members FROM documents WHERE collection = ? AND id = ?", collection, id);
            if (found.isEmpty()) throw new MissingDocument(collection, id);
            change.accept(found.get(0));
            erase(collection, id);
            insert(collection, found.get(0));
        });
    }

    public void delete(String collection, String id) {
        write(() -> erase(collection, id));
    }

    /** Ids grow with time, so that documents come in the order they were added unless a query says otherwise. */
    private String newId() {
        lastIdTime = Math.max(lastIdTime + 1, System.currentTimeMillis() * 1000);
        HexFormat hex = HexFormat.of();
        return hex.toHexDigits(lastIdTime, 14) + hex.toHexDigits(ThreadLocalRandom.current().nextInt(), 6);
    }

    private List<Document> select(String sql, Object... arguments) {
        ensureSchema();
        List<Document> documents = new ArrayList<>();
        for (Object[] row : LocalBackend.run(sql, arguments)) {
            documents.add(new Document((String) row[0], Json.parse((String) row[1])));
        }
        return documents;
    }

    private void write(Runnable work) {
        ensureSchema();
        LocalBackend.transaction(work);
    }

    private void ensureSchema() {
        if (hasSchema) return;
        for (String statement : SCHEMA) LocalBackend.run(statement);
        hasSchema = true;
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
