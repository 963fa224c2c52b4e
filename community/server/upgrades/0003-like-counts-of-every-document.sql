-- A query of likes reads community.set_likes alone for its candidates, so it holds every document's counts, those of
-- documents written before it existed, or before it held those of every collection, too. No write in between: one
-- would fill its document's rows beside the ones filled here.
LOCK TABLE community.documents IN SHARE MODE;
DELETE FROM community.set_likes;
INSERT INTO community.set_likes
SELECT likes.* FROM community.documents AS d, community.likes_of(d.collection, d.id, d.members) AS likes;
