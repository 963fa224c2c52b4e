-- One index for each query of the community, so that its cost does not grow with the sets. Each holds the very
-- expressions of the statements that the game sends, members -> 'field' and the kind of value before the value in an
-- ordering, since an index of any other expression, members ->> 'field' among them, answers none of them.
DROP INDEX IF EXISTS community.documents_by_title, community.documents_by_uid, community.documents_by_user_code,
    community.documents_by_share_code, community.documents_by_language_and_time, community.documents_by_count;
CREATE INDEX IF NOT EXISTS documents_by_title_value ON community.documents (collection, (members -> 'title'));
CREATE INDEX IF NOT EXISTS documents_by_uid_value ON community.documents (collection, (members -> 'uid'));
CREATE INDEX IF NOT EXISTS documents_by_user_code_value ON community.documents (collection, (members -> 'user_code'));
CREATE INDEX IF NOT EXISTS documents_by_share_code_value
    ON community.documents (collection, (members -> 'share_code'));
-- A set's category, for a query of it that names no year's likes (the ranking reads its category beside the counts).
CREATE INDEX IF NOT EXISTS documents_by_category_value
    ON community.documents (collection, (members -> 'item_category'));
-- Tags, by containment: members @> '{"tags": ["tag"]}'. Each write goes into the index itself, rather than into a list
-- of recent ones that every search reads through until a vacuum empties it, so that a search costs the same however
-- many sets were written since.
CREATE INDEX IF NOT EXISTS documents_by_content ON community.documents USING gin (members jsonb_path_ops)
    WITH (fastupdate = off);
ALTER INDEX community.documents_by_content SET (fastupdate = off);
SELECT gin_clean_pending_list('community.documents_by_content'::regclass) \g /dev/null
-- Places: the grid of longitude and latitude that community.place_of gives, and the few places that are not on it.
DROP INDEX IF EXISTS community.documents_by_latitude;
CREATE INDEX IF NOT EXISTS documents_by_place
    ON community.documents USING gist (collection, community.place_of(members)) WHERE members ? 'firestore_geo_point';
CREATE INDEX IF NOT EXISTS documents_by_odd_place ON community.documents (collection)
    WHERE members ? 'firestore_geo_point' AND community.place_of(members) IS NULL;
-- The feed: a language's newest, in the order that the statement asks, so that its limit ends the scan.
CREATE INDEX IF NOT EXISTS documents_by_language_and_newest ON community.documents (collection, (members -> 'language'),
    (CASE jsonb_typeof(members -> 'timestamp') WHEN 'boolean' THEN 0 WHEN 'number' THEN 1 WHEN 'string' THEN 2
        WHEN 'array' THEN 4 ELSE 5 END) DESC, (members -> 'timestamp') DESC, id COLLATE "C");
-- Popular codes: a month's counters, largest first.
CREATE INDEX IF NOT EXISTS documents_by_largest_count ON community.documents (collection,
    (CASE jsonb_typeof(members -> 'count') WHEN 'boolean' THEN 0 WHEN 'number' THEN 1 WHEN 'string' THEN 2
        WHEN 'array' THEN 4 ELSE 5 END) DESC, (members -> 'count') DESC, id COLLATE "C");
-- The like counts of each year, in the orders of the ranking.
DROP INDEX IF EXISTS community.set_likes_by_count, community.set_likes_by_category_and_count;
CREATE INDEX IF NOT EXISTS set_likes_by_id ON community.set_likes (collection, year, id COLLATE "C");
CREATE INDEX IF NOT EXISTS set_likes_by_count_and_id ON community.set_likes (collection, year, count, id COLLATE "C");
CREATE INDEX IF NOT EXISTS set_likes_by_category_and_id
    ON community.set_likes (collection, year, category, id COLLATE "C");
CREATE INDEX IF NOT EXISTS set_likes_by_category_count_and_id
    ON community.set_likes (collection, year, category, count, id COLLATE "C");
-- Writes applied: an account's ids by time, apart for those that no note waits for and for the others, so that a write
-- finds those past their use, and the newest of a retry's, without reading the ids still of use.
CREATE INDEX IF NOT EXISTS applied_writes_by_time ON community.applied_writes (applied_at);
DROP INDEX IF EXISTS community.applied_writes_by_account_and_time;
CREATE INDEX IF NOT EXISTS applied_writes_retried ON community.applied_writes (account, applied_at) WHERE kept = false;
CREATE INDEX IF NOT EXISTS applied_writes_kept ON community.applied_writes (account, applied_at) WHERE kept IS NOT FALSE;
