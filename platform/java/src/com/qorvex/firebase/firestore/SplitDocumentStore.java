package com.qorvex.firebase.firestore;

import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Pattern;

/**
 * The store that the bridge uses: the collections that the community writes (sets, users, code counters and what
 * belongs to them) on the community server when the settings name one, and everything else, as every collection
 * without those settings, in the SQLite file of the data folder.
 */
public final class SplitDocumentStore implements DocumentStore {
    /**
     * The collections that the server keeps: those of which the schema's {@code community.kind_of} names a kind, which
     * a test holds equal to this, name by name.
     */
    private static final Pattern SHARED = Pattern.compile("items_[A-Za-z_-]+(_SC[0-9]+)?"
            + "|SC[0-9]+_(share|user)_code_count_[0-9]+_[0-9]+_[A-Z_-]*" + "|SC[0-9]+_user" + "|SC[0-9]+_(game|user_follower)");

    private final DocumentStore local;
    /** Null without a server. */
    private final DocumentStore server;

    SplitDocumentStore(DocumentStore local, DocumentStore server) {
        this.local = local;
        this.server = server;
    }

    /**
     * From the settings of {@link ServerSettings} and the account held. Settings that name a server in part are no
     * settings of none: every request of a shared collection then fails, and says why.
     */
    public static DocumentStore fromSettings() {
        LocalDocumentStore local = new LocalDocumentStore();
        if (!ServerSettings.isNamed()) return local;
        return new SplitDocumentStore(local, new LazyServer());
    }

    public static boolean isShared(String collection) {
        return SHARED.matcher(collection).matches();
    }

    @Override
    public List<Document> find(Query query) {
        return storeOf(query.collection()).find(query);
    }

    @Override
    public List<Document> findNear(String collection, GeoPoint centre, double kilometres) {
        return storeOf(collection).findNear(collection, centre, kilometres);
    }

    @Override
    public void add(String collection, Json fields, WriteId write) {
        storeOf(collection).add(collection, fields, write);
    }

    @Override
    public void update(String collection, String id, Patch change, WriteId write) {
        storeOf(collection).update(collection, id, change, write);
    }

    @Override
    public Number vote(String collection, String id, String field, Number count, int step, WriteId write) {
        return storeOf(collection).vote(collection, id, field, count, step, write);
    }

    @Override
    public void delete(String collection, String id, WriteId write) {
        storeOf(collection).delete(collection, id, write);
    }

    /** An id names one write of this device, made in one of the two stores. */
    @Override
    public boolean isApplied(String writeId) {
        return local.isApplied(writeId) || server != null && server.isApplied(writeId);
    }

    @Override
    public void forget(String writeId) {
        local.forget(writeId);
        if (server != null) server.forget(writeId);
    }

    @Override
    public void listen(String collection, Runnable changed) {
        storeOf(collection).listen(collection, changed);
    }

    private DocumentStore storeOf(String collection) {
        return server != null && isShared(collection) ? server : local;
    }

    /**
     * The server's store, made on first use from the account held, so that a game without an account yet plays on with
     * its own collections, and a shared one fails with the reason, as every request does under settings that are
     * refused. A sign-in into another account makes it again, and its listeners listen there. The account names the
     * server and its authority, as the settings do.
     */
    private static final class LazyServer implements DocumentStore {
        private ServerDocumentStore store;
        private final Map<String, Runnable> listeners = new LinkedHashMap<>();

        private ServerDocumentStore store() {
            ServerSettings.requireComplete();
            ServerDocumentStore.Account account = CommunityAccounts.held();
            if (account == null) throw new IllegalStateException("no account on the community server yet");
            if (store == null || !store.account.equals(account)) {
                if (store != null) store.stop();
                store = new ServerDocumentStore(account);
                listeners.forEach(store::listen);
            }
            return store;
        }

        @Override
        public List<Document> find(Query query) {
            return store().find(query);
        }

        @Override
        public List<Document> findNear(String collection, GeoPoint centre, double kilometres) {
            return store().findNear(collection, centre, kilometres);
        }

        @Override
        public void add(String collection, Json fields, WriteId write) {
            store().add(collection, fields, write);
        }

        @Override
        public void update(String collection, String id, Patch change, WriteId write) {
            store().update(collection, id, change, write);
        }

        @Override
        public Number vote(String collection, String id, String field, Number count, int step, WriteId write) {
            return store().vote(collection, id, field, count, step, write);
        }

        @Override
        public void delete(String collection, String id, WriteId write) {
            store().delete(collection, id, write);
        }

        @Override
        public boolean isApplied(String writeId) {
            return store().isApplied(writeId);
        }

        @Override
        public void forget(String writeId) {
            store().forget(writeId);
        }

        @Override
        public void listen(String collection, Runnable changed) {
            listeners.put(collection, changed);
            store().listen(collection, changed);
        }
    }
}
