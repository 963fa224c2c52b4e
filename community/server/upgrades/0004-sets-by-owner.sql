-- The sets of an account, for its quota.
CREATE INDEX IF NOT EXISTS documents_sets_by_owner ON community.documents (owner)
    WHERE community.kind_of(collection) = 'set';
