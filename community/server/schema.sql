-- The community's documents, accounts and rules on the shared server. Applied as the administrator at every start, so
-- each statement leaves what is there as it is, or replaces it with the same. What changes the stored data or the
-- indexes is an upgrade of its own, in upgrades/, applied once, after this.
--
-- A player is a role that can log in and belongs to ladder_player; the server keeps its SCRAM verifier and nothing
-- else of its password. Whatever a player may do, the game may do, and no more. A player holds no grant on any table,
-- since a grant on a table is what lets a role lock it, or keep its rows locked: it reads through views, and writes only
-- through the functions below, each a statement of its own, owned by a role that nobody logs in as, with a bound on
-- how long it waits for a lock. The triggers judge which changes each player may make.

\set ON_ERROR_STOP 1
SET client_min_messages = warning;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ladder_player') THEN
        CREATE ROLE ladder_player NOLOGIN;
    END IF;
    -- Owns what makes accounts, and can do nothing else.
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ladder_registrar') THEN
        CREATE ROLE ladder_registrar NOLOGIN CREATEROLE;
    END IF;
    -- The one role that a client without an account can log in as; its password is in the players' settings.
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ladder_sign_up') THEN
        CREATE ROLE ladder_sign_up LOGIN;
    END IF;
    -- Owns the functions through which players write, and holds the grants on the tables that they need.
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ladder_owner') THEN
        CREATE ROLE ladder_owner NOLOGIN;
    END IF;
END
$$;

REVOKE ALL ON DATABASE ladder FROM PUBLIC;
GRANT CONNECT ON DATABASE ladder TO ladder_player, ladder_sign_up;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
-- Large objects are made by anyone who can connect, and hold whatever they like; nothing of the game is kept in them.
REVOKE EXECUTE ON FUNCTION lo_creat(integer), lo_create(oid), lo_from_bytea(oid, bytea) FROM PUBLIC;

-- Every statement of the community reads a few rows from an index; starting workers to share one would cost it more
-- than it reads, and the planner, which cannot count the rows in a box of places, would do so for a place.
ALTER DATABASE ladder SET max_parallel_workers_per_gather = 0;

CREATE SCHEMA IF NOT EXISTS community;
REVOKE ALL ON SCHEMA community FROM PUBLIC;
GRANT USAGE ON SCHEMA community TO ladder_player, ladder_sign_up, ladder_registrar, ladder_owner;
-- Functions are callable by everybody unless said otherwise, and a schema's default privileges cannot take that
-- away; so each one below says who may call it, and the last statement takes everybody else off them all.

-- Settings of the server, which the administrator changes through the script.

CREATE TABLE IF NOT EXISTS community.server_settings (
    name text PRIMARY KEY,
    value text NOT NULL
);
INSERT INTO community.server_settings VALUES ('sign_up', 'on') ON CONFLICT DO NOTHING;
REVOKE ALL ON community.server_settings FROM PUBLIC;

-- Accounts

CREATE TABLE IF NOT EXISTS community.accounts (
    name name PRIMARY KEY,
    created_at timestamptz NOT NULL DEFAULT now(),
    made_by text NOT NULL CHECK (made_by IN ('sign-up', 'administrator'))
);
REVOKE ALL ON community.accounts FROM PUBLIC, ladder_player;
GRANT INSERT ON community.accounts TO ladder_registrar;
ALTER TABLE community.accounts ENABLE ROW LEVEL SECURITY;
ALTER TABLE community.accounts FORCE ROW LEVEL SECURITY;
DROP POLICY IF EXISTS own_account ON community.accounts;
CREATE POLICY own_account ON community.accounts FOR SELECT TO ladder_player USING (name = session_user);
DROP POLICY IF EXISTS registrar_adds ON community.accounts;
CREATE POLICY registrar_adds ON community.accounts FOR INSERT TO ladder_registrar WITH CHECK (true);

-- Every player's name and nothing more; the view reads as its owner, past the policy above.
CREATE OR REPLACE VIEW community.account_names AS SELECT name FROM community.accounts;
REVOKE ALL ON community.account_names FROM PUBLIC;
GRANT SELECT ON community.account_names TO ladder_player;
-- A player's own account.
CREATE OR REPLACE VIEW community.own_account AS
    SELECT name, created_at, made_by FROM community.accounts WHERE name = session_user;
REVOKE ALL ON community.own_account FROM PUBLIC;
GRANT SELECT ON community.own_account TO ladder_player;

-- How many connections each player's role may hold at once: a game keeps one for its requests and one that listens,
-- and a third for a moment after an answer was lost; two devices on one account fit. One role's flood of connections
-- so takes this many of the server's, and leaves the rest to every other player.
CREATE OR REPLACE FUNCTION community.player_connections() RETURNS integer
LANGUAGE sql IMMUTABLE AS 'SELECT 6';
GRANT EXECUTE ON FUNCTION community.player_connections() TO ladder_registrar;

-- The one way an account is made, by sign-up or by the administrator. The secret is a SCRAM verifier, or, from the
-- administrator alone, a password that the server turns into one.
-- The names of accounts: letters, digits and a few marks, and none of the server's own roles ("ladder_..."), of those
-- that PostgreSQL keeps for its own ("pg_..."), of the words that name no role, or of the cluster's first role. The
-- one rule of the server, which the server script asks; the game holds a copy that a test keeps equal to it.
CREATE OR REPLACE FUNCTION community.is_account_name(account text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT account ~ '^[A-Za-z0-9][A-Za-z0-9_.-]{0,62}$' AND account NOT LIKE 'ladder\_%' AND account NOT LIKE 'pg\_%'
        AND lower(account) NOT IN ('public', 'none', 'user', 'current_user', 'session_user', 'current_role', 'postgres')
$$;
GRANT EXECUTE ON FUNCTION community.is_account_name(text) TO ladder_registrar;

CREATE OR REPLACE FUNCTION community.create_account(account text, secret text, made_by text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    -- Every name that the statement below would refuse is refused here, since its refusal would show the secret.
    IF NOT coalesce(community.is_account_name(account), false) THEN
        RAISE EXCEPTION 'not a name for an account: %', account USING ERRCODE = 'invalid_name';
    END IF;
    -- The server would keep a password that reads as a stored hash as that hash, and no one could then sign in with
    -- what was typed; a sign-up's verifier is meant to be taken so. The server reads a verifier past any '$' before it.
    IF made_by <> 'sign-up' AND (secret ~ '^md5[0-9a-f]{32}$' OR secret ~ '^\$*SCRAM-SHA-256\$') THEN
        RAISE EXCEPTION 'a password may not read as a stored hash' USING ERRCODE = 'invalid_password';
    END IF;
    -- Checked first, so that the statement below, which holds the secret, does not fail on it. The account's row comes
    -- before its role: a second making of the same name waits for the first's row and then finds it, and nobody else
    -- can hold that row, since only this function writes the table (no advisory lock, which anyone could take).
    IF EXISTS (SELECT FROM pg_roles WHERE rolname = account) THEN
        RAISE EXCEPTION 'the account % exists', account USING ERRCODE = 'duplicate_object';
    END IF;
    INSERT INTO community.accounts (name, made_by) VALUES (account, made_by) ON CONFLICT DO NOTHING;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'the account % exists', account USING ERRCODE = 'duplicate_object';
    END IF;
    SET LOCAL password_encryption = 'scram-sha-256';
    EXECUTE format('CREATE ROLE %I LOGIN CONNECTION LIMIT %s PASSWORD %L IN ROLE ladder_player', account,
                   community.player_connections(), secret);
END
$$;
ALTER FUNCTION community.create_account(text, text, text) OWNER TO ladder_registrar;
REVOKE ALL ON FUNCTION community.create_account(text, text, text) FROM PUBLIC;

-- What the sign-up role may call: an account from a name and a verifier that the client made, so that the password
-- never reaches the server. Refused while the administrator has sign-up off.
CREATE OR REPLACE FUNCTION community.sign_up(account text, verifier text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF coalesce((SELECT value FROM community.server_settings WHERE name = 'sign_up'), 'on') <> 'on' THEN
        RAISE EXCEPTION 'this server takes no sign-ups' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/]+=*\$[A-Za-z0-9+/]+=*:[A-Za-z0-9+/]+=*$' THEN
        RAISE EXCEPTION 'a sign-up takes a SCRAM-SHA-256 verifier' USING ERRCODE = 'invalid_password';
    END IF;
    -- Each sign-in to the account costs the server this many rounds, so a sign-up may not set it past a fair bound.
    IF substring(verifier FROM '^SCRAM-SHA-256\$([0-9]+):')::numeric NOT BETWEEN 4096 AND 65536 THEN
        RAISE EXCEPTION 'a sign-up takes a verifier of 4096 to 65536 rounds' USING ERRCODE = 'invalid_password';
    END IF;
    PERFORM community.count_sign_up();
    PERFORM community.create_account(account, verifier, 'sign-up');
END
$$;
REVOKE ALL ON FUNCTION community.sign_up(text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.sign_up(text, text) TO ladder_sign_up;
-- The definer reads the setting and reaches the account function.
GRANT SELECT ON community.server_settings TO ladder_registrar;
GRANT EXECUTE ON FUNCTION community.create_account(text, text, text) TO ladder_registrar;
ALTER FUNCTION community.sign_up(text, text) OWNER TO ladder_registrar;

-- Documents, by collection and id, with their members as in the local store.

CREATE TABLE IF NOT EXISTS community.documents (
    collection text NOT NULL,
    id text NOT NULL,
    members jsonb NOT NULL CHECK (jsonb_typeof(members) = 'object'),
    -- The account that added the document: the one that may change or delete it.
    owner name NOT NULL DEFAULT session_user,
    PRIMARY KEY (collection, id)
);
REVOKE ALL ON community.documents FROM PUBLIC, ladder_player;
GRANT SELECT, INSERT, UPDATE, DELETE ON community.documents TO ladder_owner;
ALTER TABLE community.documents ENABLE ROW LEVEL SECURITY;
ALTER TABLE community.documents FORCE ROW LEVEL SECURITY;
-- Players reach the table only through the functions, as their owner; who may change what is the trigger's to judge,
-- field by field, so that a refusal is told as one rather than as a change of no rows.
DROP POLICY IF EXISTS players_read ON community.documents;
DROP POLICY IF EXISTS players_add ON community.documents;
DROP POLICY IF EXISTS players_change ON community.documents;
DROP POLICY IF EXISTS players_delete ON community.documents;
DROP POLICY IF EXISTS owner_writes ON community.documents;
CREATE POLICY owner_writes ON community.documents TO ladder_owner USING (true) WITH CHECK (true);

-- What players read: the documents' collection, id and members, read as the view's owner. Every player may read every
-- document, so this shows them nothing more; but past row-level security, the planner may use what it knows of the
-- members' values, and so takes the index in a statement's order where that is cheaper. No player writes through it,
-- nor locks a row through it, and it takes no lock on the table stronger than a read's.
CREATE OR REPLACE VIEW community.readable_documents AS SELECT collection, id, members FROM community.documents;
REVOKE ALL ON community.readable_documents FROM PUBLIC;
GRANT SELECT ON community.readable_documents TO ladder_player;

-- A document's members as a list sends them, or null for one past what the game reads of a document: four times what a
-- player may store, which only a document stored before the server bounded them, or by the administrator, can be. The
-- game leaves such a document out of the list, so that the rest are listed; the ranking's 100 sets then fit the memory
-- of the game's Java half, where one of 100 MB exhausted it and failed every list that met it.
CREATE OR REPLACE FUNCTION community.listed_members(members jsonb) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE SET search_path = pg_catalog AS $$
    SELECT CASE WHEN octet_length(listed) <= 4 * 65536 THEN listed END FROM (SELECT members::text AS listed) AS m
$$;
GRANT EXECUTE ON FUNCTION community.listed_members(jsonb) TO ladder_player;

-- Which rules a collection follows: the sets of each language, the counters of codes by month, the users, and the
-- games and followers that only their owner changes. Null for a collection that the game does not write.
-- The game keeps these collections on the server, and the rest on the device, which a test holds equal to this.
CREATE OR REPLACE FUNCTION community.kind_of(collection text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN collection ~ '^items_[A-Za-z_-]+(_SC[0-9]+)?$' THEN 'set'
        WHEN collection ~ '^SC[0-9]+_(share|user)_code_count_[0-9]+_[0-9]+_[A-Z_-]*$' THEN 'counter'
        WHEN collection ~ '^SC[0-9]+_user$' THEN 'user'
        WHEN collection ~ '^SC[0-9]+_(game|user_follower)$' THEN 'owned'
    END
$$;
-- The player's too: the planner reads the index of an account's sets, whose condition is this function, with the
-- rights of whoever is signed in.
GRANT EXECUTE ON FUNCTION community.kind_of(text) TO ladder_player, ladder_owner;

-- The fields whose values differ between two versions of a document, with both values.
CREATE OR REPLACE FUNCTION community.changed_fields(before jsonb, after jsonb)
RETURNS TABLE (field text, old_value jsonb, new_value jsonb)
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(o.key, n.key), o.value, n.value
    FROM jsonb_each(before) o FULL JOIN jsonb_each(after) n ON o.key = n.key
    WHERE o.value IS DISTINCT FROM n.value
$$;
GRANT EXECUTE ON FUNCTION community.changed_fields(jsonb, jsonb) TO ladder_owner;

-- Whether a number stepped by exactly the given amount; a missing field counts as 0, as in the local store. Never
-- null, so that a rule that asks it is never passed by a question left open: a field taken away did not step.
CREATE OR REPLACE FUNCTION community.stepped(old_value jsonb, new_value jsonb, steps numeric[]) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    -- A case, since only it keeps a cast from a value that is no number.
    SELECT CASE
        WHEN new_value IS NULL OR jsonb_typeof(new_value) <> 'number' THEN false
        WHEN old_value IS NULL THEN new_value::numeric = ANY (steps)
        WHEN jsonb_typeof(old_value) <> 'number' THEN false
        ELSE new_value::numeric - old_value::numeric = ANY (steps)
    END
$$;
GRANT EXECUTE ON FUNCTION community.stepped(jsonb, jsonb, numeric[]) TO ladder_owner;

CREATE OR REPLACE FUNCTION community.refuse(message text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION '%', message USING ERRCODE = 'insufficient_privilege';
END
$$;
GRANT EXECUTE ON FUNCTION community.refuse(text) TO ladder_owner;

-- A write refused for a bound of what a document or an account holds, which the player can mend (a shorter set, or one
-- deleted), told by a code of its own so that the game says so rather than that the change was not the player's.
CREATE OR REPLACE FUNCTION community.refuse_past_bound(message text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION '%', message USING ERRCODE = 'LB001';
END
$$;
GRANT EXECUTE ON FUNCTION community.refuse_past_bound(text) TO ladder_owner;

-- The rules of every write. The administrator, a superuser, is not bound by them.
CREATE OR REPLACE FUNCTION community.check_write() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    player name := session_user;
    kind text := community.kind_of(coalesce(NEW.collection, OLD.collection));
    change record;
BEGIN
    IF (SELECT rolsuper FROM pg_roles WHERE rolname = player) THEN
        RETURN coalesce(NEW, OLD);
    END IF;
    -- A change of nothing is no change: it is skipped, so that it leaves no entry in the log of changes.
    IF TG_OP = 'UPDATE' AND NEW IS NOT DISTINCT FROM OLD THEN
        RETURN NULL;
    END IF;
    IF kind IS NULL THEN
        PERFORM community.refuse(format('the collection %s is not the community''s',
                                        coalesce(NEW.collection, OLD.collection)));
    END IF;

    IF TG_OP = 'INSERT' THEN
        NEW.owner := player;
        IF kind IN ('set', 'user') AND NEW.members->>'uid' IS DISTINCT FROM player THEN
            PERFORM community.refuse('a document is added under its own account''s uid alone');
        END IF;
        IF kind = 'counter' AND NEW.members->'count' IS DISTINCT FROM '1'::jsonb THEN
            PERFORM community.refuse('a code counter starts at 1');
        END IF;
        RETURN NEW;
    END IF;

    IF TG_OP = 'DELETE' THEN
        IF kind = 'counter' THEN
            PERFORM community.refuse('a code counter is never deleted');
        ELSIF OLD.owner <> player THEN
            PERFORM community.refuse(format('only %s deletes this document', OLD.owner));
        END IF;
        RETURN OLD;
    END IF;

    IF NEW.collection <> OLD.collection OR NEW.id <> OLD.id OR NEW.owner <> OLD.owner THEN
        PERFORM community.refuse('a document keeps its collection, id and owner');
    END IF;
    IF kind = 'counter' THEN
        FOR change IN SELECT * FROM community.changed_fields(OLD.members, NEW.members) LOOP
            IF change.field <> 'count' OR NOT community.stepped(change.old_value, change.new_value, '{1}') THEN
                PERFORM community.refuse('a code counter only grows, by one');
            END IF;
        END LOOP;
    ELSIF OLD.owner = player THEN
        IF kind IN ('set', 'user') AND NEW.members->>'uid' IS DISTINCT FROM player THEN
            PERFORM community.refuse('a document keeps its owner''s uid');
        END IF;
    ELSE
        -- Another player's document: a vote on a set, or a count of a user, and nothing else.
        FOR change IN SELECT * FROM community.changed_fields(OLD.members, NEW.members) LOOP
            -- In brackets, since the condition of an IF would otherwise end at the first THEN.
            IF NOT (CASE kind
                WHEN 'set' THEN change.field ~ '^like_count_[0-9]+$'
                                AND community.stepped(change.old_value, change.new_value, '{1,-1}')
                WHEN 'user' THEN change.field IN ('share_code_play_count', 'following_count', 'share_code_load_count')
                                 AND community.stepped(change.old_value, change.new_value, '{1}')
                ELSE false
            END) THEN
                PERFORM community.refuse(format('only %s changes %s of this document', OLD.owner, change.field));
            END IF;
        END LOOP;
    END IF;
    RETURN NEW;
END
$$;
GRANT EXECUTE ON FUNCTION community.check_write() TO ladder_owner;
DROP TRIGGER IF EXISTS check_write ON community.documents;
CREATE TRIGGER check_write BEFORE INSERT OR UPDATE OR DELETE ON community.documents
    FOR EACH ROW EXECUTE FUNCTION community.check_write();

-- Every change of a document, in the order of the transactions that made them, so that a listener on another machine
-- reads what changed since it last looked, in place of a notification, which the server commits one transaction at a
-- time. A listener reads the entries of transactions at or past the oldest that was running when it last read, so that
-- an entry committed late by a transaction that began early is read all the same; it tells apart what it has read by
-- the sequence. Entries are kept ten minutes; a listener whose last read is older than the oldest kept reads
-- everything again.
DROP TRIGGER IF EXISTS announce_write ON community.documents;
DROP FUNCTION IF EXISTS community.announce_write();
CREATE TABLE IF NOT EXISTS community.changes (
    seq bigint GENERATED ALWAYS AS IDENTITY,
    xid xid8 NOT NULL DEFAULT pg_current_xact_id(),
    collection text NOT NULL,
    id text NOT NULL,
    at timestamptz NOT NULL DEFAULT now()
);
REVOKE ALL ON community.changes FROM PUBLIC;
GRANT SELECT, INSERT, DELETE ON community.changes TO ladder_owner;
-- The newest transaction whose entries may have been pruned.
CREATE TABLE IF NOT EXISTS community.changes_pruned (
    one boolean PRIMARY KEY DEFAULT true CHECK (one),
    through xid8 NOT NULL
);
INSERT INTO community.changes_pruned VALUES (true, '0') ON CONFLICT DO NOTHING;
REVOKE ALL ON community.changes_pruned FROM PUBLIC;
GRANT SELECT, UPDATE ON community.changes_pruned TO ladder_owner;

-- Lets go of the entries past their ten minutes, a batch at a time. One write at a time prunes, and the others pass on
-- rather than wait for it.
CREATE OR REPLACE FUNCTION community.prune_changes() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    newest xid8;
BEGIN
    PERFORM FROM community.changes_pruned FOR UPDATE SKIP LOCKED;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    WITH gone AS (
        DELETE FROM community.changes WHERE ctid = ANY (ARRAY(
            SELECT ctid FROM community.changes WHERE at < now() - interval '10 minutes' ORDER BY at LIMIT 5000))
        RETURNING xid)
    SELECT max(xid) INTO newest FROM gone;
    IF newest IS NOT NULL THEN
        UPDATE community.changes_pruned SET through = greatest(through, newest);
    END IF;
END
$$;
REVOKE ALL ON FUNCTION community.prune_changes() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.prune_changes() TO ladder_owner;

CREATE OR REPLACE FUNCTION community.log_change() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    entry bigint;
BEGIN
    INSERT INTO community.changes (collection, id) VALUES (coalesce(NEW.collection, OLD.collection),
                                                           coalesce(NEW.id, OLD.id))
    RETURNING seq INTO entry;
    IF entry % 1024 = 0 THEN
        PERFORM community.prune_changes();
    END IF;
    RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION community.log_change() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.log_change() TO ladder_owner;
DROP TRIGGER IF EXISTS log_change ON community.documents;
CREATE TRIGGER log_change AFTER INSERT OR UPDATE OR DELETE ON community.documents
    FOR EACH ROW EXECUTE FUNCTION community.log_change();

-- What changed in the collections given, in transactions at or past the one given, and the mark of the next read: the
-- oldest transaction running as this one reads, whose entries, and those of every later one, it may not see yet. Not
-- complete, with no entries, where it cannot tell all that changed: with no mark, one older than what is kept, or more
-- entries than a read sends, each of which is for the caller to take as a change of every collection.
CREATE OR REPLACE FUNCTION community.changes_since(since xid8, collections text[])
RETURNS TABLE (mark xid8, complete boolean, seq bigint, collection text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '3s' AS $$
#variable_conflict use_column
BEGIN
    -- Every game's listener polls, so this is where the warden looks, at most once a second whoever polls, for the
    -- sessions that hold others up.
    PERFORM community.keep_watch();
    RETURN QUERY
        -- One statement, so that the mark is of the very snapshot that reads the entries.
        WITH found AS (
            SELECT c.seq, c.collection FROM community.changes AS c
            WHERE since IS NOT NULL AND c.xid >= since AND c.collection = ANY (collections)
            LIMIT 10001),
        told AS (
            SELECT pg_snapshot_xmin(pg_current_snapshot()) AS mark,
                   coalesce(since > (SELECT through FROM community.changes_pruned), false)
                       AND (SELECT count(*) FROM found) <= 10000 AS complete)
        SELECT told.mark, told.complete, found.seq, found.collection FROM told LEFT JOIN found ON told.complete;
END
$$;
ALTER FUNCTION community.changes_since(xid8, text[]) OWNER TO ladder_owner;
REVOKE ALL ON FUNCTION community.changes_since(xid8, text[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.changes_since(xid8, text[]) TO ladder_player;

-- Places, on a grid of longitude and latitude, so that a query of a place reads the few around it: the box of
-- latitudes and longitudes that holds its circle, and on the far side of the date line the rest of it. A place whose
-- latitude or longitude is no number on the grid has no point, and a query of places reads those few from an index of
-- their own; the distance is then measured on what it read.
CREATE EXTENSION IF NOT EXISTS btree_gist;
CREATE OR REPLACE FUNCTION community.place_of(members jsonb) RETURNS point
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    -- Cases within cases, since only they keep a cast from a value that is no number. A degree too small for a
    -- float8, which the cast refuses, is 0, as the game reads it.
    SELECT CASE WHEN jsonb_typeof(members -> 'firestore_geo_point' -> 'latitude') = 'number'
                     AND jsonb_typeof(members -> 'firestore_geo_point' -> 'longitude') = 'number' THEN
        CASE WHEN (members -> 'firestore_geo_point' -> 'latitude')::numeric BETWEEN -90 AND 90
                  AND (members -> 'firestore_geo_point' -> 'longitude')::numeric BETWEEN -180 AND 180 THEN
            point(CASE WHEN abs((members -> 'firestore_geo_point' -> 'longitude')::numeric) < 1e-300 THEN 0
                       ELSE (members -> 'firestore_geo_point' -> 'longitude')::float8 END,
                  CASE WHEN abs((members -> 'firestore_geo_point' -> 'latitude')::numeric) < 1e-300 THEN 0
                       ELSE (members -> 'firestore_geo_point' -> 'latitude')::float8 END)
        END
    END
$$;
GRANT EXECUTE ON FUNCTION community.place_of(jsonb) TO ladder_player, ladder_owner;

-- The like counts of each year, beside the sets, which a query of a year's likes reads first and joins by collection
-- and id, since a year's count is a field of its own that no one index of the documents could hold. Those of every
-- document, whatever its collection, since the query reads only these. Its indexes give the ids in order, of a count,
-- of a category, or of both, so that a ranking's limit ends the scan. The trigger keeps it, so that no player writes
-- it; only a field named as a query names it, like_count_ and the year without leading zeros, is held, so that two
-- fields never claim one year.
CREATE TABLE IF NOT EXISTS community.set_likes (
    collection text NOT NULL,
    id text NOT NULL,
    year integer NOT NULL,
    count numeric NOT NULL,
    category text,
    PRIMARY KEY (collection, id, year),
    FOREIGN KEY (collection, id) REFERENCES community.documents ON DELETE CASCADE
);
REVOKE ALL ON community.set_likes FROM PUBLIC, ladder_player;
GRANT SELECT, INSERT, DELETE ON community.set_likes TO ladder_owner;
-- What players read of them, as the view's owner.
CREATE OR REPLACE VIEW community.readable_likes AS SELECT collection, id, year, count, category FROM community.set_likes;
REVOKE ALL ON community.readable_likes FROM PUBLIC;
GRANT SELECT ON community.readable_likes TO ladder_player;

-- The rows of the like counts of one document: a category only where it is text, as a query compares it.
CREATE OR REPLACE FUNCTION community.likes_of(collection text, id text, members jsonb)
RETURNS SETOF community.set_likes
LANGUAGE sql IMMUTABLE AS $$
    SELECT collection, id, substr(key, length('like_count_') + 1)::integer, value::numeric,
           CASE jsonb_typeof(members -> 'item_category') WHEN 'string' THEN members ->> 'item_category' END
    FROM jsonb_each(members)
    WHERE key ~ '^like_count_(0|[1-9][0-9]{0,8})$'
        AND jsonb_typeof(value) = 'number'
$$;
REVOKE ALL ON FUNCTION community.likes_of(text, text, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.likes_of(text, text, jsonb) TO ladder_owner;

CREATE OR REPLACE FUNCTION community.index_likes() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
    DELETE FROM community.set_likes WHERE collection = NEW.collection AND id = NEW.id;
    INSERT INTO community.set_likes SELECT * FROM community.likes_of(NEW.collection, NEW.id, NEW.members);
    RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION community.index_likes() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.index_likes() TO ladder_owner;
DROP TRIGGER IF EXISTS index_likes ON community.documents;
CREATE TRIGGER index_likes AFTER INSERT OR UPDATE ON community.documents
    FOR EACH ROW EXECUTE FUNCTION community.index_likes();

-- What a document may hold: only what every game can read, within bounds that fit every real set with room, and codes
-- that belong to its owner. Judged of each write of a player beside the rules above, on what the write adds or
-- changes, so that a document stored before these bounds is still voted on and counted; what the write leaves as it was
-- is not judged again, and a bound of the whole document holds where the write makes it larger.

-- The code that the game derives from a text: over its UTF-8 bytes, each sign-extended as the game's own sums them, a
-- 32-bit hash that starts at the count of bytes and is rotated left by 5 and xored with each byte; its lower 31 bits
-- in decimal. A test holds it equal to the game's.
CREATE OR REPLACE FUNCTION community.code_of(text text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT PARALLEL SAFE SET search_path = pg_catalog AS $$
DECLARE
    bytes bytea := convert_to(text, 'UTF8');
    hash bigint := length(bytes);
    byte integer;
BEGIN
    FOR at IN 0 .. length(bytes) - 1 LOOP
        byte := get_byte(bytes, at);
        hash := (((hash << 5) & 4294967295) | (hash >> 27))
            # CASE WHEN byte >= 128 THEN byte + 4294967040 ELSE byte END;
    END LOOP;
    RETURN (hash & 2147483647)::text;
END
$$;
GRANT EXECUTE ON FUNCTION community.code_of(text) TO ladder_player, ladder_owner;

-- The share codes of an account: one for each of the game's eight save slots, numbered from 0 by its lists and from 1
-- by the community's store, so 0 to 8.
CREATE OR REPLACE FUNCTION community.share_codes_of(account text) RETURNS text[]
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE SET search_path = pg_catalog AS $$
    SELECT array_agg(community.code_of(slot || account) ORDER BY slot) FROM generate_series(0, 8) AS slot
$$;
GRANT EXECUTE ON FUNCTION community.share_codes_of(text) TO ladder_player, ladder_owner;

-- Whatever in the fields of a document, or below them, no game could read, or is past a bound; null when it is all
-- readable. The fields lie at depth 1.
--
-- A number is read by the game's Java half as a double, which takes any number that rounds to a finite one, one too
-- small for a double as 0; one that rounds past the largest double, 2^1024 - 2^970 and beyond, it refuses, and with it
-- the whole reply of a list. The native half reads only what the Java half hands on, which is finite. A text, and the
-- name of a member, holds at most 1,000 characters (a set's longest is a title or a description of a few dozen); and
-- nothing lies deeper than 10 levels (the game writes 3: a list, its entry, the entry's title), well within the 1,000
-- that the native reader takes of a whole reply.
CREATE OR REPLACE FUNCTION community.unreadable_in(fields jsonb) RETURNS text
LANGUAGE sql IMMUTABLE STRICT SET search_path = pg_catalog AS $$
    SELECT coalesce(
        (SELECT 'a number that no game reads as a finite double: ' || left(number::text, 40)
         FROM jsonb_path_query(fields, 'strict $.** ? (@.type() == "number")') AS number
         WHERE abs(number::numeric) >= 179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792
         LIMIT 1),
        (SELECT 'a text of more than 1,000 characters'
         FROM jsonb_path_query(fields, 'strict $.** ? (@.type() == "string")') AS string
         WHERE length(string #>> '{}') > 1000
         LIMIT 1),
        (SELECT 'a name of more than 1,000 characters'
         FROM jsonb_path_query(fields, 'strict $.** ? (@.type() == "object").keyvalue().key') AS name
         WHERE length(name #>> '{}') > 1000
         LIMIT 1),
        CASE WHEN jsonb_path_exists(fields, 'strict $.**{11 to last}') THEN 'a value nested more than 10 levels deep' END)
$$;
GRANT EXECUTE ON FUNCTION community.unreadable_in(jsonb) TO ladder_player, ladder_owner;

-- At most this many sets per account: a set a day for more than a year. A player's own list shows them all. Of the
-- caller's own account alone, so that nobody holds up another's uploads with it.
CREATE OR REPLACE FUNCTION community.check_set_quota() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    most CONSTANT integer := 500;
    account name := session_user;
BEGIN
    -- One upload of the account's after another, so that uploads at once from several connections count each other.
    PERFORM FROM community.accounts a WHERE a.name = account FOR NO KEY UPDATE;
    IF (SELECT count(*) FROM (SELECT FROM community.documents d
                              WHERE d.owner = account AND community.kind_of(d.collection) = 'set' LIMIT most) AS s)
        >= most THEN
        PERFORM community.refuse_past_bound(
            format('an account keeps at most %s sets: delete one to upload another', most));
    END IF;
END
$$;
REVOKE ALL ON FUNCTION community.check_set_quota() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.check_set_quota() TO ladder_owner;

-- A document of at most 64 KiB as the server sends it, and 64 fields. The hosted store that the game was made for takes
-- 1 MiB a document; the game's largest set, a hundred entries in each of its two lists with titles of 40 Korean
-- characters, is about 40 KB, and a user, a game or a counter far less. A list of 100 sets, as a ranking sends, is then
-- at most 6.4 MiB, which the game's Java half reads within its memory. The fields are bounded in count rather than by
-- name, since a record carries every field that its document had and writes them back whole, so that a field of
-- another version of the game passes through; of a set's, the game names 15 and a like count for each year.
CREATE OR REPLACE FUNCTION community.check_contents() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    most_bytes CONSTANT integer := 65536;
    most_fields CONSTANT integer := 64;
    kind text := community.kind_of(NEW.collection);
    before jsonb := CASE TG_OP WHEN 'UPDATE' THEN OLD.members ELSE '{}' END;
    owner name := CASE TG_OP WHEN 'UPDATE' THEN OLD.owner ELSE session_user END;
    changed jsonb;
    fault text;
    size integer;
BEGIN
    IF kind IS NULL OR (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) THEN
        RETURN NEW;
    END IF;
    -- The size first, and first as stored, which costs nothing, so that a document far past it is not read further.
    IF pg_column_size(NEW.members) > 4 * most_bytes THEN
        PERFORM community.refuse_past_bound(format('a document holds at most %s bytes', most_bytes));
    END IF;
    -- Each of these two bounds is of the whole document, so it holds where the write makes the document larger.
    size := octet_length(NEW.members::text);
    IF size > most_bytes AND size > octet_length(before::text) THEN
        PERFORM community.refuse_past_bound(
            format('a document holds at most %s bytes; this one has %s', most_bytes, size));
    END IF;
    IF (SELECT count(*) FROM jsonb_object_keys(NEW.members)) > most_fields
       AND (SELECT count(*) FROM jsonb_object_keys(NEW.members)) > (SELECT count(*) FROM jsonb_object_keys(before)) THEN
        PERFORM community.refuse_past_bound(format('a document holds at most %s fields', most_fields));
    END IF;

    -- What the write adds or changes, judged at once.
    IF TG_OP = 'INSERT' THEN
        changed := NEW.members;
    ELSE
        SELECT coalesce(jsonb_object_agg(c.field, c.new_value), '{}') INTO changed
        FROM community.changed_fields(before, NEW.members) AS c WHERE c.new_value IS NOT NULL;
    END IF;
    fault := community.unreadable_in(changed);
    IF fault IS NULL THEN
        SELECT format('%s is not a whole number', key) INTO fault FROM jsonb_each(changed)
        WHERE key ~ '^like_count_-?[0-9]+$' AND jsonb_typeof(value) = 'number' AND value::numeric <> trunc(value::numeric)
        LIMIT 1;
    END IF;
    IF fault IS NOT NULL THEN
        PERFORM community.refuse_past_bound('the document is refused: ' || fault);
    END IF;
    -- A user's code, and the codes of its games and links, are those that the game derives from the owner's uid.
    IF changed ? 'user_code' AND (kind = 'user' OR NEW.collection ~ '_(game|user_follower)$')
       AND changed -> 'user_code' IS DISTINCT FROM to_jsonb(community.code_of(owner)) THEN
        fault := 'the user code is not the owner''s';
    END IF;
    IF fault IS NULL AND changed ? 'share_code' AND NEW.collection ~ '_game$'
       AND NOT coalesce(changed ->> 'share_code' = ANY (community.share_codes_of(owner))
                        AND jsonb_typeof(changed -> 'share_code') = 'string', false) THEN
        fault := 'the share code is not one of the owner''s';
    END IF;
    IF fault IS NOT NULL THEN
        PERFORM community.refuse('the document is refused: ' || fault);
    END IF;

    IF TG_OP = 'INSERT' AND kind = 'set' THEN
        PERFORM community.check_set_quota();
    END IF;
    RETURN NEW;
END
$$;
GRANT EXECUTE ON FUNCTION community.check_contents() TO ladder_player, ladder_owner;
-- After check_write, by its name, so that the rules of who writes what are told first.
DROP TRIGGER IF EXISTS check_write_contents ON community.documents;
CREATE TRIGGER check_write_contents BEFORE INSERT OR UPDATE ON community.documents
    FOR EACH ROW EXECUTE FUNCTION community.check_contents();

-- The upgrades of what the server holds, its data and its indexes, each applied once, in the order of its number, by
-- the script that runs the server, and recorded here in the transaction that applies it; upgrades/ holds them.
CREATE TABLE IF NOT EXISTS community.upgrades (
    name text PRIMARY KEY,
    made_at timestamptz NOT NULL DEFAULT now()
);
REVOKE ALL ON community.upgrades FROM PUBLIC;

-- Writes applied, by the id that each carries, so that one sent again after a lost answer is applied once. The id is
-- recorded in the write's own transaction: it counts as applied exactly when the write does.
--
-- How long an id is kept follows the device's reasons, as in the SQLite file: a write is sent again within its own run,
-- or by a note of the device that waits for the next start. A day covers any retry, and a kept id, which a note waits
-- for, lasts until the device forgets it, or for the year to which the note's vote belongs, after which the note is of
-- no use. Ids that no note waits for are also bounded in count, per account, so that a flood of writes within a day
-- does not grow the table without bound.

CREATE TABLE IF NOT EXISTS community.applied_writes (
    account name NOT NULL DEFAULT session_user,
    id text NOT NULL CHECK (length(id) BETWEEN 1 AND 200),
    applied_at timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (account, id)
);
-- An older server recorded the id alone. Its rows keep an empty digest, taken for the same write, and no word on
-- whether a note waits for them, so they are kept as long as a kept id.
ALTER TABLE community.applied_writes ADD COLUMN IF NOT EXISTS digest text NOT NULL DEFAULT '';
ALTER TABLE community.applied_writes ADD COLUMN IF NOT EXISTS kept boolean;
REVOKE ALL ON community.applied_writes FROM PUBLIC, ladder_player;
-- Update for the locks of the rows that a prune takes, which it changes no other way.
GRANT SELECT, INSERT, UPDATE, DELETE ON community.applied_writes TO ladder_owner;
ALTER TABLE community.applied_writes ENABLE ROW LEVEL SECURITY;
ALTER TABLE community.applied_writes FORCE ROW LEVEL SECURITY;
-- The functions, as their owner, write the ids of the player who calls them alone.
DROP POLICY IF EXISTS own_writes ON community.applied_writes;
DROP POLICY IF EXISTS own_new_writes ON community.applied_writes;
DROP POLICY IF EXISTS callers_writes ON community.applied_writes;
CREATE POLICY callers_writes ON community.applied_writes TO ladder_owner
    USING (account = session_user) WITH CHECK (account = session_user);
-- What a player reads of its own ids.
CREATE OR REPLACE VIEW community.own_writes WITH (security_barrier) AS
    SELECT id, applied_at, digest, kept FROM community.applied_writes WHERE account = session_user;
REVOKE ALL ON community.own_writes FROM PUBLIC;
GRANT SELECT ON community.own_writes TO ladder_player;

-- Whether an id recorded at that time, kept or not, is past its use. Null for kept: recorded by an older server. The
-- game's store keeps its ids as long, which a test holds equal.
CREATE OR REPLACE FUNCTION community.is_write_expired(applied_at timestamptz, kept boolean) RETURNS boolean
LANGUAGE sql STABLE SET search_path = pg_catalog AS $$
    SELECT applied_at < now() - CASE WHEN kept = false THEN interval '1 day' ELSE interval '366 days' END
$$;
REVOKE ALL ON FUNCTION community.is_write_expired(timestamptz, boolean) FROM PUBLIC;

-- True when the write of this id is new, and is then to be made in the same transaction; false when it was applied.
-- An id recorded with another write's digest is refused, since answering it as applied would tell its sender of a
-- write that was never made. Kept is null where it is not known, as from an older game. The definer prunes the
-- caller's ids whose time is up, which no player may delete. An account keeps at most 10,000 ids that a note may wait
-- for, far more than a device has notes, and a write past them is refused until some are forgotten.
CREATE OR REPLACE FUNCTION community.begin_write(write_id text, write_digest text, is_kept boolean) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '3s' AS $$
DECLARE
    recorded text;
    oldest_kept_apart timestamptz;
BEGIN
    IF write_digest IS NULL THEN
        RAISE EXCEPTION 'a write id takes its digest' USING ERRCODE = 'null_value_not_allowed';
    END IF;
    -- As community.is_write_expired says, spelled out for each of the account's indexes. Each prune passes by the ids
    -- that another write of the account prunes at the same moment, which would otherwise wait for it in the other
    -- order, as deadlocked writes.
    DELETE FROM community.applied_writes w WHERE w.ctid = ANY (ARRAY(
        SELECT v.ctid FROM community.applied_writes v
        WHERE v.account = session_user AND v.kept = false AND v.applied_at < now() - interval '1 day'
        FOR UPDATE SKIP LOCKED));
    DELETE FROM community.applied_writes w WHERE w.ctid = ANY (ARRAY(
        SELECT v.ctid FROM community.applied_writes v
        WHERE v.account = session_user AND v.kept IS NOT FALSE AND v.applied_at < now() - interval '366 days'
        FOR UPDATE SKIP LOCKED));
    INSERT INTO community.applied_writes (account, id, digest, kept)
    VALUES (session_user, write_id, write_digest, is_kept) ON CONFLICT DO NOTHING;
    IF NOT FOUND THEN
        SELECT w.digest INTO recorded FROM community.applied_writes w WHERE w.account = session_user AND w.id = write_id;
        IF recorded <> '' AND recorded <> write_digest THEN
            RAISE EXCEPTION 'the write id % names another write', write_id USING ERRCODE = 'LW001';
        END IF;
        RETURN false;
    END IF;
    IF is_kept IS NOT FALSE AND EXISTS (
        SELECT FROM community.applied_writes w WHERE w.account = session_user AND w.kept IS NOT FALSE
        OFFSET 10000) THEN
        RAISE EXCEPTION 'the account % keeps 10000 write ids that notes wait for, the most that it may', session_user
            USING ERRCODE = 'program_limit_exceeded', HINT = 'Forget the ids of notes that are done with.';
    END IF;
    -- The caller's 10,000 newest ids that no note waits for are kept, as many as the game's store keeps, which a test
    -- holds equal.
    SELECT w.applied_at INTO oldest_kept_apart FROM community.applied_writes w
    WHERE w.account = session_user AND w.kept = false ORDER BY w.applied_at DESC OFFSET 10000 LIMIT 1;
    IF FOUND THEN
        DELETE FROM community.applied_writes w WHERE w.ctid = ANY (ARRAY(
            SELECT v.ctid FROM community.applied_writes v
            WHERE v.account = session_user AND v.kept = false AND v.applied_at <= oldest_kept_apart
            FOR UPDATE SKIP LOCKED));
    END IF;
    RETURN true;
END
$$;
ALTER FUNCTION community.begin_write(text, text, boolean) OWNER TO ladder_owner;
REVOKE ALL ON FUNCTION community.begin_write(text, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.begin_write(text, text, boolean) TO ladder_player, ladder_owner;

-- As an older game calls it: a write whose digest it does not tell, and for which a note may wait.
CREATE OR REPLACE FUNCTION community.begin_write(write_id text) RETURNS boolean
LANGUAGE sql SET search_path = pg_catalog AS $$
    SELECT community.begin_write(write_id, '', NULL)
$$;
GRANT EXECUTE ON FUNCTION community.begin_write(text) TO ladder_player;

-- No note waits for the write of this id any longer.
CREATE OR REPLACE FUNCTION community.forget_write(write_id text) RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '3s' AS $$
    DELETE FROM community.applied_writes WHERE account = session_user AND id = write_id
$$;
ALTER FUNCTION community.forget_write(text) OWNER TO ladder_owner;
REVOKE ALL ON FUNCTION community.forget_write(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.forget_write(text) TO ladder_player;

-- Whether the write of this id was applied, as far as its id is kept.
CREATE OR REPLACE FUNCTION community.is_write_applied(write_id text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT EXISTS (SELECT FROM community.applied_writes WHERE account = session_user AND id = write_id)
$$;
ALTER FUNCTION community.is_write_applied(text) OWNER TO ladder_owner;
REVOKE ALL ON FUNCTION community.is_write_applied(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.is_write_applied(text) TO ladder_player;

-- The game's writes, each one statement that records its id, applies it under the rules of the trigger, which logs it
-- among the changes, and says whether it was applied now (true) or before (false). A write without an id is applied
-- each time. A write waits for a lock at most the function's lock_timeout; where it had to give up, the sessions that
-- hold locks past their bound are ended, should the server have the function that does so, and it tries once more,
-- so that it gives up, or is made, well within the game's 10 seconds.

-- A document with the steps of a patch applied, as the device's store applies them: "set" a field to a value, "remove"
-- it, "increment" it by a number (a field that is missing or no number counts as 0; whole numbers add exactly, and
-- where either has a fraction they add as doubles, as on the device), or set it to the server's "timestamp" in
-- seconds. The geo point, the member "firestore_geo_point", names its field inside, and replaces
-- whatever that field held; a field set or removed under the geo point's name takes the geo point with it.
CREATE OR REPLACE FUNCTION community.patched(members jsonb, patch jsonb) RETURNS jsonb
LANGUAGE plpgsql STABLE SET search_path = pg_catalog AS $$
DECLARE
    step jsonb;
    field text;
    value jsonb;
    geo_point constant text := 'firestore_geo_point';
BEGIN
    IF jsonb_typeof(patch) IS DISTINCT FROM 'array' THEN
        RAISE EXCEPTION 'a patch is a list of steps' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    -- A document holds at most 64 fields, so no change of the game's takes more steps than this; a longer one is refused
    -- before its steps are applied one by one.
    IF jsonb_array_length(patch) > 256 THEN
        RAISE EXCEPTION 'a change of % steps, where a document holds no more than 64 fields', jsonb_array_length(patch)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    FOR step IN SELECT s FROM jsonb_array_elements(patch) AS s LOOP
        field := CASE WHEN jsonb_typeof(step -> 'field') = 'string' THEN step ->> 'field' END;
        IF field IS NULL THEN
            RAISE EXCEPTION 'a step of a patch names its field' USING ERRCODE = 'invalid_parameter_value';
        END IF;
        CASE step ->> 'step'
        WHEN 'set' THEN
            value := step -> 'value';
            IF value IS NULL OR jsonb_typeof(value) = 'null' THEN
                RAISE EXCEPTION 'a step that sets % gives its value', field USING ERRCODE = 'invalid_parameter_value';
            END IF;
        WHEN 'increment' THEN
            IF jsonb_typeof(step -> 'by') IS DISTINCT FROM 'number' THEN
                RAISE EXCEPTION 'a step that increments % gives a number', field
                    USING ERRCODE = 'invalid_parameter_value';
            END IF;
            value := CASE WHEN jsonb_typeof(members -> field) = 'number' THEN members -> field ELSE '0' END;
            -- Whole numbers add exactly; where either has a fraction, as doubles add on the device.
            value := CASE WHEN value::text ~ '[.eE]' OR (step -> 'by')::text ~ '[.eE]'
                          THEN to_jsonb(value::float8 + (step -> 'by')::float8)
                          ELSE to_jsonb(value::numeric + (step -> 'by')::numeric) END;
        WHEN 'timestamp' THEN
            value := to_jsonb(floor(extract(epoch FROM now()))::bigint);
        WHEN 'remove' THEN
            value := NULL;
        ELSE
            RAISE EXCEPTION 'no step of a patch is called %', step ->> 'step' USING ERRCODE = 'invalid_parameter_value';
        END CASE;
        IF field = geo_point AND value IS NOT NULL THEN
            IF jsonb_typeof(value -> 'key') IS DISTINCT FROM 'string' THEN
                RAISE EXCEPTION 'a geo point names its field' USING ERRCODE = 'invalid_parameter_value';
            END IF;
            members := members - (value ->> 'key');
        END IF;
        members := CASE WHEN members -> geo_point ->> 'key' = field THEN members - geo_point ELSE members - field END;
        IF value IS NOT NULL THEN
            members := members || jsonb_build_object(field, value);
        END IF;
    END LOOP;
    RETURN members;
END
$$;
GRANT EXECUTE ON FUNCTION community.patched(jsonb, jsonb) TO ladder_owner;

-- Ends the sessions that hold locks past their bound, where the server has the function that does so.
CREATE OR REPLACE FUNCTION community.end_overdue_if_any() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
    IF to_regprocedure('community.end_overdue_sessions()') IS NOT NULL THEN
        EXECUTE 'SELECT community.end_overdue_sessions()';
    END IF;
END
$$;
GRANT EXECUTE ON FUNCTION community.end_overdue_if_any() TO ladder_owner;

-- The one body of the three writes below, which it is called by alone, as their owner and within their lock_timeout.
CREATE OR REPLACE FUNCTION community.write_document(operation text, collection text, id text, given jsonb,
                                                    write_id text, write_digest text, is_kept boolean) RETURNS boolean
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
BEGIN
    FOR attempt IN 1..2 LOOP
        BEGIN
            IF coalesce(write_id, '') <> '' AND NOT community.begin_write(write_id, write_digest, is_kept) THEN
                RETURN false;
            END IF;
            CASE operation
            WHEN 'add' THEN
                INSERT INTO community.documents (collection, id, members)
                VALUES (write_document.collection, write_document.id, given);
            WHEN 'update' THEN
                -- A row that the condition passes by is not locked; one changed meanwhile is judged again as it is.
                UPDATE community.documents AS d SET members = community.patched(d.members, given)
                WHERE d.collection = write_document.collection AND d.id = write_document.id
                    AND community.patched(d.members, given) IS DISTINCT FROM d.members;
                IF NOT FOUND AND NOT EXISTS (SELECT FROM community.documents AS d
                                             WHERE d.collection = write_document.collection
                                                 AND d.id = write_document.id) THEN
                    RAISE EXCEPTION 'no document % in %', write_document.id, write_document.collection
                        USING ERRCODE = 'no_data_found';
                END IF;
            WHEN 'delete' THEN
                DELETE FROM community.documents AS d
                WHERE d.collection = write_document.collection AND d.id = write_document.id;
            END CASE;
            RETURN true;
        EXCEPTION WHEN lock_not_available THEN
            IF attempt = 2 THEN
                RAISE;
            END IF;
            PERFORM community.end_overdue_if_any();
        END;
    END LOOP;
END
$$;
GRANT EXECUTE ON FUNCTION community.write_document(text, text, text, jsonb, text, text, boolean) TO ladder_owner;

CREATE OR REPLACE FUNCTION community.add_document(collection text, id text, members jsonb,
                                                  write_id text DEFAULT NULL, write_digest text DEFAULT '',
                                                  is_kept boolean DEFAULT NULL) RETURNS boolean
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '3s' AS $$
    SELECT community.write_document('add', collection, id, members, write_id, write_digest, is_kept)
$$;

-- A change that leaves the document as it was changes nothing, and neither locks it nor logs a change. A document that
-- is not there is refused as missing, unless the write was applied before.
CREATE OR REPLACE FUNCTION community.update_document(collection text, id text, patch jsonb,
                                                     write_id text DEFAULT NULL, write_digest text DEFAULT '',
                                                     is_kept boolean DEFAULT NULL) RETURNS boolean
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '3s' AS $$
    SELECT community.write_document('update', collection, id, patch, write_id, write_digest, is_kept)
$$;

-- A document that is already gone counts as deleted.
CREATE OR REPLACE FUNCTION community.delete_document(collection text, id text, write_id text DEFAULT NULL,
                                                     write_digest text DEFAULT '', is_kept boolean DEFAULT NULL)
RETURNS boolean
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '3s' AS $$
    SELECT community.write_document('delete', collection, id, NULL, write_id, write_digest, is_kept)
$$;
DO $$
DECLARE
    function regprocedure;
BEGIN
    FOREACH function IN ARRAY ARRAY['community.add_document(text, text, jsonb, text, text, boolean)',
                                    'community.update_document(text, text, jsonb, text, text, boolean)',
                                    'community.delete_document(text, text, text, text, boolean)']::regprocedure[] LOOP
        EXECUTE format('ALTER FUNCTION %s OWNER TO ladder_owner', function);
        EXECUTE format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', function);
        EXECUTE format('GRANT EXECUTE ON FUNCTION %s TO ladder_player', function);
    END LOOP;
END
$$;

-- Every account's ids whose time is up, also of accounts that write no more; called at every start of the server.
CREATE OR REPLACE FUNCTION community.prune_applied_writes() RETURNS bigint
LANGUAGE sql SET search_path = pg_catalog AS $$
    WITH pruned AS (
        DELETE FROM community.applied_writes
        WHERE applied_at < now() - interval '1 day' AND community.is_write_expired(applied_at, kept)
        RETURNING 1)
    SELECT count(*) FROM pruned
$$;
REVOKE ALL ON FUNCTION community.prune_applied_writes() FROM PUBLIC;

-- Votes. A player likes and dislikes each set once a year, as the device notes it; a vote moves the stored count of
-- its year by its step, whatever count the device showed, so that votes of many players at once all count. Counts
-- change in no other way: an upload starts with none, as the game's does, an owner's change keeps them whatever it
-- sends, and no player changes another's.

-- Each player's like and dislike of each set, by the year of the count that it moved. Counted is false only inside
-- community.vote, between its record of the vote and its change of the count, which the trigger below takes as the
-- vote's own: no other change of a count finds one.
CREATE TABLE IF NOT EXISTS community.votes (
    collection text NOT NULL,
    id text NOT NULL,
    year integer NOT NULL,
    kind text NOT NULL CHECK (kind IN ('like', 'dislike')),
    account name NOT NULL,
    voted_at timestamptz NOT NULL DEFAULT now(),
    counted boolean NOT NULL DEFAULT false,
    PRIMARY KEY (collection, id, year, kind, account),
    FOREIGN KEY (collection, id) REFERENCES community.documents ON DELETE CASCADE
);
REVOKE ALL ON community.votes FROM PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON community.votes TO ladder_owner;
GRANT SELECT, UPDATE ON community.documents TO ladder_owner;
DROP POLICY IF EXISTS votes_change ON community.documents;
CREATE POLICY votes_change ON community.documents FOR ALL TO ladder_owner USING (true);

-- The years whose counts a vote at that time moves: the year of the server's clock, in UTC, and within a day of a new
-- year the one on its other side too, since a device counts by its own calendar, a day ahead or behind at most.
CREATE OR REPLACE FUNCTION community.voting_years(at timestamptz) RETURNS integer[]
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT array_agg(DISTINCT year ORDER BY year)
    FROM unnest(ARRAY[interval '-1 day', interval '0', interval '1 day']) AS shift,
        CAST(extract(year FROM (at AT TIME ZONE 'UTC') + shift) AS integer) AS year
$$;
REVOKE ALL ON FUNCTION community.voting_years(timestamptz) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.voting_years(timestamptz) TO ladder_player, ladder_owner;

-- Whether the field names a like count: the game's like_count_YEAR, and any other name that begins so.
CREATE OR REPLACE FUNCTION community.is_like_count(field text) RETURNS boolean
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT field LIKE 'like\_count%'
$$;
REVOKE ALL ON FUNCTION community.is_like_count(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.is_like_count(text) TO ladder_player, ladder_owner;

-- A count as a vote moves it: a number, or 0 for a count that is missing or no number, as the local store reads it.
CREATE OR REPLACE FUNCTION community.count_of(value jsonb) RETURNS numeric
LANGUAGE sql IMMUTABLE SET search_path = pg_catalog AS $$
    SELECT CASE WHEN jsonb_typeof(value) = 'number' THEN value::numeric ELSE 0 END
$$;
REVOKE ALL ON FUNCTION community.count_of(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.count_of(jsonb) TO ladder_player, ladder_owner;

-- Marks the caller's vote of that kind, on that set's count of that year, counted; true when community.vote had just
-- recorded it and not yet counted it.
CREATE OR REPLACE FUNCTION community.count_vote(collection text, id text, year integer, kind text) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '5s' AS $$
BEGIN
    UPDATE community.votes v SET counted = true
    WHERE v.collection = count_vote.collection AND v.id = count_vote.id AND v.year = count_vote.year
        AND v.kind = count_vote.kind AND v.account = session_user AND NOT v.counted;
    RETURN FOUND;
END
$$;
ALTER FUNCTION community.count_vote(text, text, integer, text) OWNER TO ladder_owner;
REVOKE ALL ON FUNCTION community.count_vote(text, text, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.count_vote(text, text, integer, text) TO ladder_player, ladder_owner;

-- The rules of a set's like counts, once check_write has judged the write (triggers fire in the order of their names).
-- The administrator, a superuser, is not bound by them.
CREATE OR REPLACE FUNCTION community.check_counts() RETURNS trigger
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    changes text[];
    field text;
    step numeric;
BEGIN
    IF community.kind_of(NEW.collection) IS DISTINCT FROM 'set'
       OR (SELECT rolsuper FROM pg_roles WHERE rolname = session_user) THEN
        RETURN NEW;
    END IF;
    IF TG_OP = 'INSERT' THEN
        -- The game uploads a set with no count, or with one that it read and found empty.
        NEW.members := NEW.members - ARRAY(
            SELECT key FROM jsonb_each(NEW.members) WHERE community.is_like_count(key) AND value <> 'null');
        RETURN NEW;
    END IF;
    changes := ARRAY(SELECT c.field FROM community.changed_fields(OLD.members, NEW.members) AS c
                     WHERE community.is_like_count(c.field));
    IF cardinality(changes) = 0 THEN
        RETURN NEW;
    END IF;
    -- The change of community.vote: one count of a year, by its step, with the vote recorded and not yet counted.
    field := changes[1];
    IF cardinality(changes) = 1 AND field ~ '^like_count_[1-9][0-9]{0,8}$'
       AND jsonb_typeof(NEW.members -> field) = 'number' THEN
        step := (NEW.members -> field)::numeric - community.count_of(OLD.members -> field);
        IF step IN (1, -1) AND community.count_vote(NEW.collection, NEW.id, substr(field, 12)::integer,
                                                    CASE step WHEN 1 THEN 'like' ELSE 'dislike' END) THEN
            RETURN NEW;
        END IF;
    END IF;
    IF OLD.owner = session_user THEN
        -- The owner's own change keeps the counts as they are, as the game's edit, which sends none, or an older
        -- game's, which sends those that it read, would.
        NEW.members := (NEW.members - ARRAY(SELECT key FROM jsonb_object_keys(NEW.members) AS key
                                            WHERE community.is_like_count(key)))
            || coalesce((SELECT jsonb_object_agg(key, value) FROM jsonb_each(OLD.members)
                         WHERE community.is_like_count(key)), '{}');
        RETURN NEW;
    END IF;
    PERFORM community.refuse(format('a like count (%s) changes only by a vote, through community.vote',
                                    array_to_string(changes, ', ')));
    RETURN NULL;
END
$$;
REVOKE ALL ON FUNCTION community.check_counts() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.check_counts() TO ladder_player, ladder_owner;
DROP TRIGGER IF EXISTS check_counts ON community.documents;
DROP TRIGGER IF EXISTS check_write_counts ON community.documents;
CREATE TRIGGER check_write_counts BEFORE INSERT OR UPDATE ON community.documents
    FOR EACH ROW EXECUTE FUNCTION community.check_counts();
-- What a vote's change passes on its way, as the definer's role: whatever a player's change passes.
GRANT ladder_player TO ladder_owner;

-- The one way a vote is cast: the player's like (step 1) or dislike (step -1) of the set, on the field of the year's
-- count, with the count that the device shows after it, and the write's id as community.begin_write takes it (or
-- none). One round trip, in a transaction of its own. Returns the count that the set then holds, or, for a write whose
-- id was applied before, the count as it stands.
--
-- The count sent is checked against the stored one: the count that the device saw, the sent one less the step, must be
-- a whole number within as many votes of the stored count as the set's count of that year has had, since no count
-- that it held in between could be further. A device that saw the count as it is, or as it was before other votes,
-- passes; a count made up does not. A vote waits for a lock as long as a write does, so that its second wait too ends
-- well within the statement's bound, with the lock's own error.
CREATE OR REPLACE FUNCTION community.vote(collection text, id text, field text, sent jsonb, step integer,
                                          write_id text, write_digest text, is_kept boolean) RETURNS numeric
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog SET lock_timeout = '3s' AS $$
DECLARE
    player name := session_user;
    vote_kind text := CASE step WHEN 1 THEN 'like' WHEN -1 THEN 'dislike' END;
    vote_year integer := CASE WHEN field ~ '^like_count_[1-9][0-9]{0,8}$' THEN substr(field, 12)::integer END;
    years integer[] := community.voting_years(now());
    stored numeric;
    gap numeric;
BEGIN
    IF vote_kind IS NULL THEN
        PERFORM community.refuse(format('a vote steps by 1 or -1, not by %s', step));
    END IF;
    IF community.kind_of(collection) IS DISTINCT FROM 'set' THEN
        PERFORM community.refuse(format('only a set takes votes, not a document of %s', collection));
    END IF;
    IF vote_year IS NULL OR NOT vote_year = ANY (years) THEN
        PERFORM community.refuse(format('a vote counts in like_count_%s, not in %s',
                                        array_to_string(years, ' or like_count_'), field));
    END IF;
    IF (CASE WHEN jsonb_typeof(sent) = 'number' THEN sent::numeric <> trunc(sent::numeric) ELSE true END) THEN
        PERFORM community.refuse(format('a vote sends its count as a whole number, not as %s', sent));
    END IF;
    IF write_id IS NOT NULL AND NOT community.begin_write(write_id, write_digest, is_kept) THEN
        RETURN (SELECT community.count_of(d.members -> field) FROM community.documents d
                WHERE d.collection = vote.collection AND d.id = vote.id);
    END IF;
    -- A row that another session holds past its bound is taken once that session is ended, as a write's is.
    FOR attempt IN 1..2 LOOP
        BEGIN
            SELECT community.count_of(d.members -> field) INTO stored FROM community.documents d
            WHERE d.collection = vote.collection AND d.id = vote.id FOR UPDATE;
            EXIT;
        EXCEPTION WHEN lock_not_available THEN
            IF attempt = 2 THEN
                RAISE;
            END IF;
            PERFORM community.end_overdue_if_any();
        END;
    END LOOP;
    IF stored IS NULL AND NOT EXISTS (SELECT FROM community.documents d
                                      WHERE d.collection = vote.collection AND d.id = vote.id) THEN
        RAISE EXCEPTION 'no document % in %', id, collection USING ERRCODE = 'no_data_found';
    END IF;
    -- The votes of years that no vote can count in any longer are of no more use.
    DELETE FROM community.votes v WHERE v.collection = vote.collection AND v.id = vote.id AND v.year < years[1];
    gap := abs(sent::numeric - step - stored);
    IF gap > 0 AND (SELECT count(*) FROM (
            SELECT FROM community.votes v WHERE v.collection = vote.collection AND v.id = vote.id AND v.year = vote_year
            LIMIT least(gap, 1000000000)::bigint) AS earlier) < gap THEN
        PERFORM community.refuse(format('a vote of %s on a count of %s comes from a count that this set never had',
                                        sent, stored));
    END IF;
    INSERT INTO community.votes (collection, id, year, kind, account)
    VALUES (vote.collection, vote.id, vote_year, vote_kind, player) ON CONFLICT DO NOTHING;
    IF NOT FOUND THEN
        RAISE EXCEPTION '% has %d this set in % already', player, vote_kind, vote_year USING ERRCODE = 'LW002';
    END IF;
    UPDATE community.documents d SET members = jsonb_set(d.members, ARRAY[field], to_jsonb(stored + step))
    WHERE d.collection = vote.collection AND d.id = vote.id;
    IF EXISTS (SELECT FROM community.votes v WHERE v.collection = vote.collection AND v.id = vote.id
               AND v.year = vote_year AND v.kind = vote_kind AND v.account = player AND NOT v.counted) THEN
        RAISE EXCEPTION 'the vote was recorded but not counted';
    END IF;
    RETURN stored + step;
END
$$;
ALTER FUNCTION community.vote(text, text, text, jsonb, integer, text, text, boolean) OWNER TO ladder_owner;
REVOKE ALL ON FUNCTION community.vote(text, text, text, jsonb, integer, text, text, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.vote(text, text, text, jsonb, integer, text, text, boolean) TO ladder_player;

-- Sessions: what bounds them, who may end them, and what each may see of the others.
--
-- The bounds of every session in the community's database, for a client that does not change them. A game gives up on
-- a request after 10 seconds, so no statement runs longer; a lock is waited on for 5 of them, longer than a session may
-- sit idle in a transaction (2 seconds), so that a write held up by a session that went quiet, as one whose link was
-- cut, outlives it and goes on, and short enough that a wait that fails is told within the game's 10 seconds. The game
-- never sits idle in a transaction: it sends each statement of one as soon as the one before is answered. A client
-- that is gone is found by the server's configuration, within the same 10 seconds.
-- Any client may set these back in its own session, so the warden below ends what outlives them all the same.
--
-- No statement's text reaches the server's log from a session here, since a player's may hold its password (ALTER
-- ROLE ... PASSWORD, which PostgreSQL logs as it was sent when it fails) and a sign-up's the verifier: not on an
-- error, not for its duration, not as a sample, whatever the administrator sets for the server's other databases; nor
-- as the context of an error, which names the statement of a function that failed in it, such as the one that makes an
-- account from its secret when the sign-up is cancelled or ended there. Nor does an error or a note of a session here:
-- its own words may quote what was sent, as a syntax error quotes a password typed in double quotes or without any,
-- so the log keeps only what ends a session, with no context that could name a statement.
--
-- Nor may a statement fill the server's disk: what one session writes to temporary files at once, for a sort or a hash
-- past its memory (which a client may raise), is bounded by 64 MB, far past any reply that a game reads; a client
-- cannot set that back.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET statement_timeout = %L', current_database(), '10s');
    EXECUTE format('ALTER DATABASE %I SET lock_timeout = %L', current_database(), '5s');
    EXECUTE format('ALTER DATABASE %I SET idle_in_transaction_session_timeout = %L', current_database(), '2s');
    EXECUTE format('ALTER DATABASE %I SET log_statement = none', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_min_error_statement = panic', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_min_duration_statement = -1', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_min_duration_sample = -1', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_transaction_sample_rate = 0', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_parameter_max_length = 0', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_parameter_max_length_on_error = 0', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_error_verbosity = terse', current_database());
    EXECUTE format('ALTER DATABASE %I SET log_min_messages = fatal', current_database());
    EXECUTE format('ALTER DATABASE %I SET temp_file_limit = %L', current_database(), '64MB');
    -- The administrator, who applies this schema and builds its indexes over every set, is bound by none of the four.
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET statement_timeout = 0', current_user, current_database());
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET lock_timeout = 0', current_user, current_database());
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET idle_in_transaction_session_timeout = 0', current_user,
                   current_database());
    EXECUTE format('ALTER ROLE %I IN DATABASE %I SET temp_file_limit = -1', current_user, current_database());
END
$$;

-- Connections: each player's role holds community.player_connections() at most, the sign-up role 10 (a sign-up is
-- one connection for one statement, and ten at once is more than a group makes), so that a flood from one role leaves
-- the rest of the server's to the others; the server keeps its last few for the administrator. An account keeps
-- nothing of its own between starts: each start sets every player's limit and takes away the settings that it gave
-- its role for its own sessions (ALTER ROLE ... SET, which would outlast a session's SET).
ALTER ROLE ladder_sign_up CONNECTION LIMIT 10;
ALTER ROLE ladder_sign_up RESET ALL;
DO $$
BEGIN
    EXECUTE format('ALTER ROLE ladder_sign_up IN DATABASE %I RESET ALL', current_database());
END
$$;
DO $$
DECLARE
    player name;
BEGIN
    FOR player IN SELECT r.rolname FROM pg_roles r
        WHERE pg_has_role(r.oid, 'ladder_player', 'MEMBER') AND r.rolname <> 'ladder_player' AND NOT r.rolsuper LOOP
        EXECUTE format('ALTER ROLE %I CONNECTION LIMIT %s', player, community.player_connections());
        EXECUTE format('ALTER ROLE %I RESET ALL', player);
        EXECUTE format('ALTER ROLE %I IN DATABASE %I RESET ALL', player, current_database());
    END LOOP;
END
$$;

-- What one session may learn of, or do to, another. Every sign-up logs in as the one role, and a role sees the
-- statements of its own sessions and may end them: so no client of the community reads the server's activity, nor
-- signals a session (a client's own cancel goes by the key that its connection holds, which these do not need), nor
-- takes an advisory lock, which any session could hold against another's for as long as it liked. psql, the driver
-- and the game use none of them. In this database only, where the community's roles connect.
REVOKE SELECT ON pg_catalog.pg_stat_activity, pg_catalog.pg_stat_ssl, pg_catalog.pg_stat_gssapi,
    pg_catalog.pg_stat_replication, pg_catalog.pg_stat_progress_vacuum, pg_catalog.pg_stat_progress_analyze,
    pg_catalog.pg_stat_progress_create_index, pg_catalog.pg_stat_progress_cluster,
    pg_catalog.pg_stat_progress_basebackup, pg_catalog.pg_stat_progress_copy FROM PUBLIC;
DO $$
DECLARE
    function regprocedure;
BEGIN
    FOR function IN SELECT oid FROM pg_proc
        WHERE pronamespace = 'pg_catalog'::regnamespace
            AND (proname ~ '^pg_(try_)?advisory_' OR proname ~ '^pg_stat_get_backend_'
                 OR proname IN ('pg_stat_get_activity', 'pg_stat_get_progress_info', 'pg_terminate_backend',
                                'pg_cancel_backend')) LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', function);
    END LOOP;
END
$$;

-- The warden: ends the sessions of players and of the sign-up role that outlive the bounds above, which any of them
-- may have set back for itself. It may read every session and signal those of roles that are not superusers, and
-- nothing else.
DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'ladder_warden') THEN
        CREATE ROLE ladder_warden NOLOGIN;
    END IF;
END
$$;
GRANT pg_signal_backend, pg_read_all_stats TO ladder_warden;
GRANT USAGE ON SCHEMA community TO ladder_warden;
GRANT SELECT ON pg_catalog.pg_stat_activity TO ladder_warden;
GRANT EXECUTE ON FUNCTION pg_stat_get_activity(integer), pg_terminate_backend(integer, bigint),
    pg_try_advisory_lock(bigint), pg_advisory_unlock(bigint) TO ladder_warden;

-- Ends every player's or sign-up session whose transaction has lived past 10 seconds, the game's deadline for any
-- request, or that has sat idle in one for 2, or that has written and runs a later statement of its transaction 2
-- seconds after it began (a game's write is a statement of its own, which lets go of the rows that it holds as it
-- ends; a later statement, such as a sleep, held them until the 10 seconds); and every sign-up session that has lived
-- 40 seconds (a game's sign-up signs in within the server's 30, which a busy computer may need, and makes one
-- statement, within 10). Returns how many it ended.
CREATE OR REPLACE FUNCTION community.end_overdue_sessions() RETURNS integer
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT count(*) FILTER (WHERE pg_terminate_backend(a.pid))::integer
    FROM pg_stat_activity a JOIN pg_roles r ON r.oid = a.usesysid
    WHERE a.datname = current_database() AND a.backend_type = 'client backend' AND a.pid <> pg_backend_pid()
        AND NOT r.rolsuper
        AND (r.rolname = 'ladder_sign_up' OR pg_has_role(r.oid, 'ladder_player', 'MEMBER'))
        AND (a.xact_start < now() - interval '10 seconds'
             OR (a.state LIKE 'idle in transaction%' AND a.state_change < now() - interval '2 seconds')
             OR (a.backend_xid IS NOT NULL AND a.query_start > a.xact_start
                 AND a.xact_start < now() - interval '2 seconds')
             OR (r.rolname = 'ladder_sign_up' AND a.backend_start < now() - interval '40 seconds'))
$$;
ALTER FUNCTION community.end_overdue_sessions() OWNER TO ladder_warden;
REVOKE ALL ON FUNCTION community.end_overdue_sessions() FROM PUBLIC;
-- And the write functions' owner, whose writes call it when a lock wait fails.
GRANT EXECUTE ON FUNCTION community.end_overdue_sessions() TO ladder_player, ladder_owner;

-- The second, counted from the epoch, in which the warden last looked. A sequence, whose value no transaction holds:
-- a caller that stays in its transaction afterwards keeps nobody from the next look.
CREATE SEQUENCE IF NOT EXISTS community.watched_at MINVALUE 0 START 0;
REVOKE ALL ON SEQUENCE community.watched_at FROM PUBLIC;
GRANT SELECT, UPDATE ON SEQUENCE community.watched_at TO ladder_warden;

-- The warden's look, at most once a second for the whole server however many call it: each game's listener calls it
-- at every poll, so that it runs while any game is open. A call within the second that was looked in returns at once;
-- of the calls in a new second, the first that takes the lock looks, and the others, which do not wait for it, return.
-- The lock is a session's advisory lock, which no other role may take, and is let go before the call returns.
CREATE OR REPLACE FUNCTION community.keep_watch() RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    second bigint := floor(extract(epoch FROM clock_timestamp()))::bigint;
    ended integer := 0;
BEGIN
    IF (SELECT last_value FROM community.watched_at) >= second
        OR NOT pg_try_advisory_lock(hashtextextended('ladder warden', 0)) THEN
        RETURN 0;
    END IF;
    BEGIN
        IF (SELECT last_value FROM community.watched_at) < second THEN
            PERFORM setval('community.watched_at', second);
            ended := community.end_overdue_sessions();
        END IF;
    EXCEPTION WHEN OTHERS OR query_canceled THEN
        PERFORM pg_advisory_unlock(hashtextextended('ladder warden', 0));
        RAISE;
    END;
    PERFORM pg_advisory_unlock(hashtextextended('ladder warden', 0));
    RETURN ended;
END
$$;
ALTER FUNCTION community.keep_watch() OWNER TO ladder_warden;
REVOKE ALL ON FUNCTION community.keep_watch() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION community.keep_watch() TO ladder_player, ladder_owner;

-- Sign-ups, by time and by the address that they came from, so that they are bounded per minute from one address and
-- in all. The bounds are the administrator's to change, in community.server_settings. A sign-up writes only its own
-- row and reads those of the last minute, so one never waits for another: sign-ups at the very same moment may pass a
-- bound together, by fewer than the sign-up role's connections. A set of IPv6 addresses that one client holds whole,
-- a /64, counts as one address.
INSERT INTO community.server_settings VALUES ('sign_ups_per_minute_per_address', '10'), ('sign_ups_per_minute', '60')
    ON CONFLICT DO NOTHING;
CREATE TABLE IF NOT EXISTS community.sign_ups (
    at timestamptz NOT NULL DEFAULT now(),
    address inet
);
CREATE INDEX IF NOT EXISTS sign_ups_by_time ON community.sign_ups (at);
CREATE INDEX IF NOT EXISTS sign_ups_by_address ON community.sign_ups (address, at);
REVOKE ALL ON community.sign_ups FROM PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON community.sign_ups TO ladder_registrar;
DELETE FROM community.sign_ups WHERE at < now() - interval '1 minute';

-- Counts this sign-up, or refuses it past either bound. Called by community.sign_up, as its owner.
CREATE OR REPLACE FUNCTION community.count_sign_up() RETURNS void
LANGUAGE plpgsql SET search_path = pg_catalog AS $$
DECLARE
    client inet := CASE family(inet_client_addr()) WHEN 6 THEN network(set_masklen(inet_client_addr(), 64))
                                                    ELSE inet_client_addr() END;
    per_address integer := (SELECT value::integer FROM community.server_settings
                            WHERE name = 'sign_ups_per_minute_per_address');
    in_all integer := (SELECT value::integer FROM community.server_settings WHERE name = 'sign_ups_per_minute');
BEGIN
    -- Rows past their minute, where no other sign-up is taking them away at the same moment.
    DELETE FROM community.sign_ups WHERE ctid = ANY (ARRAY(
        SELECT ctid FROM community.sign_ups WHERE at < now() - interval '1 minute' LIMIT 100 FOR UPDATE SKIP LOCKED));
    IF (SELECT count(*) FROM community.sign_ups s
        WHERE s.address IS NOT DISTINCT FROM client AND s.at >= now() - interval '1 minute')
        >= per_address THEN
        RAISE EXCEPTION 'this server makes at most % accounts a minute from one address; try again in a minute',
            per_address USING ERRCODE = 'configuration_limit_exceeded';
    END IF;
    IF (SELECT count(*) FROM community.sign_ups s WHERE s.at >= now() - interval '1 minute') >= in_all THEN
        RAISE EXCEPTION 'this server makes at most % accounts a minute; try again in a minute', in_all
            USING ERRCODE = 'configuration_limit_exceeded';
    END IF;
    INSERT INTO community.sign_ups (address) VALUES (client);
END
$$;
ALTER FUNCTION community.count_sign_up() OWNER TO ladder_registrar;
GRANT EXECUTE ON FUNCTION community.count_sign_up() TO ladder_registrar;

-- Every function of the community is called by the roles granted it above, and by nobody else.
DO $$
DECLARE
    function regprocedure;
BEGIN
    FOR function IN SELECT oid FROM pg_proc WHERE pronamespace = 'community'::regnamespace LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', function);
    END LOOP;
END
$$;
