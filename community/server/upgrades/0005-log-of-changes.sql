-- The log of changes: a listener's read of its collections reads their entries from its mark on, and no others; the
-- prune reads the oldest entries first.
CREATE INDEX IF NOT EXISTS changes_by_collection_and_transaction ON community.changes (collection, xid);
CREATE INDEX IF NOT EXISTS changes_by_time ON community.changes (at);
