-- Upgrades are numbered from here on. A server made before recorded the one fill of the like counts by its name alone,
-- which is the third upgrade now.
UPDATE community.upgrades SET name = '0003-like-counts-of-every-document' WHERE name = 'like counts of every document';
