package com.qorvex.firebase.firestore;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Pattern;

/**
 * A request's conditions as one statement, for the local index or for the community server. Each condition joins the
 * index once, so a document that lacks the field never matches. Names and values are only ever arguments of the
 * statement.
 */
public final class Query {
    private static final long NO_LIMIT = -1;
    /** A year's like count, as the server's table of like counts names it: the year without leading zeros. */
    private static final String LIKE_COUNT = "like_count_";
    private static final Pattern LIKE_COUNT_FIELD = Pattern.compile(LIKE_COUNT + "(0|[1-9][0-9]{0,8})");
    /** A set's category, which that table holds beside each count where it is text. */
    private static final String CATEGORY = "item_category";
    /** The kind of a member on the server, numbered as the local index numbers it. */
    private static final String SERVER_KIND = "CASE jsonb_typeof(d.members -> ?) WHEN 'boolean' THEN "
            + IndexValue.BOOLEAN + " WHEN 'number' THEN " + IndexValue.NUMBER + " WHEN 'string' THEN " + IndexValue.TEXT
            + " WHEN 'array' THEN " + IndexValue.ARRAY + " ELSE " + IndexValue.MAP + " END";

    /** The rows of the index whose field, kind and value pass the two comparisons. A null comparison passes all values. */
    private record Term(String alias, String field, String kindComparison, String valueComparison, IndexValue operand) {}

    /** A term that orders the documents, with its direction. */
    private record Order(Term term, boolean descending) {}

    private final String collection;
    private final List<Term> terms = new ArrayList<>();
    private final List<Order> ordering = new ArrayList<>();
    private long limit = NO_LIMIT;

    public Query(String collection, List<?> conditions) {
        this.collection = collection;
        for (Object element : conditions) {
            Json condition = (Json) element;
            add(condition.text("query"), condition.text("field"), condition.get("value", Object.class));
        }
    }

    String collection() {
        return collection;
    }

    /** Selects the id and the members of each match, and appends the statement's arguments. */
    String toSql(List<Object> arguments) {
        // SQLite keeps the order of a cross join, so the first term finds the candidates and the rest only check them.
        String id = terms.isEmpty() ? "documents.id" : terms.get(0).alias + ".id";
        StringBuilder tables = new StringBuilder();
        StringBuilder filter = new StringBuilder();
        for (Term term : terms) {
            tables.append("document_index AS " + term.alias + " CROSS JOIN ");
            String test = "@.collection = ? AND @.field = ? AND @.kind " + term.kindComparison + " ? AND ";
            arguments.addAll(List.of(collection, term.field, term.operand.kind()));
            if (term.valueComparison != null) {
                test += "@.value " + term.valueComparison + " ? AND ";
                arguments.add(term.operand.cell());
            }
            if (term != terms.get(0)) test += "@.id = " + id + " AND ";
            filter.append(test.replace("@", term.alias));
        }
        filter.append(terms.isEmpty() ? "" : "documents.id = " + id + " AND ").append("documents.collection = ?");
        arguments.addAll(List.of(collection, limit));
        StringBuilder order = new StringBuilder();
        for (Order by : ordering) {
            String direction = by.descending ? " DESC, " : ", ";
            order.append(by.term.alias + ".kind" + direction + by.term.alias + ".value" + direction);
        }
        return "SELECT documents.id, documents.members FROM " + tables + "documents WHERE " + filter + " ORDER BY "
                + order + id + " LIMIT ?";
    }

    /**
     * The same selection on the community server, whose documents hold their members as jsonb: the id and the members as
     * text. A value matches only one of its own kind, and values are ordered by kind, then by value, then by id, as
     * the local index has them.
     *
     * <p>A comparison of a year's like count with a number finds its candidates in the server's table of like counts,
     * whose indexes give them by count or by category in the order of their ids, so that a limit ends the scan. Its row
     * holds the count exactly when the field is a number, and the category exactly when it is text, so those two
     * conditions are asked of it; the rest are tested on the document.
     */
    String toServerSql(List<Object> arguments) {
        StringBuilder from = new StringBuilder("community.readable_documents AS d");
        StringBuilder filter = new StringBuilder("d.collection = ?");
        arguments.add(collection);
        String id = "d.id";
        Term likes = terms.stream().filter(Query::isLikeCount).findFirst().orElse(null);
        List<Term> held = new ArrayList<>();
        if (likes != null) {
            from.insert(0, "community.readable_likes AS l JOIN ").append(" ON d.collection = l.collection AND d.id = l.id");
            filter.append(" AND l.collection = ? AND l.year = ? AND l.count " + likes.valueComparison
                    + " ?::jsonb::numeric");
            arguments.addAll(List.of(collection, Integer.parseInt(likes.field.substring(LIKE_COUNT.length())),
                    likes.operand.json()));
            held.add(likes);
            for (Term term : terms) {
                if (term.field.equals(CATEGORY) && "=".equals(term.valueComparison)
                        && term.operand.kind() == IndexValue.TEXT) {
                    filter.append(" AND l.category = ?");
                    arguments.add(term.operand.cell());
                    held.add(term);
                    break;
                }
            }
            id = "l.id";
        }
        for (Term term : terms) {
            if (held.contains(term)) {
                // The table's row says exactly this, and the planner knows how many rows it holds of each.
                continue;
            } else if (term.valueComparison == null) {
                // An ordering, which only a document that has the field passes.
                filter.append(" AND d.members -> ? IS NOT NULL");
                arguments.add(term.field);
            } else if (term.operand.kind() >= IndexValue.ELEMENT && term.operand.kind() < IndexValue.ELEMENT
                    + IndexValue.GEO_POINT) {
                // An element that is no array or map is matched by containment, which the server's index answers.
                filter.append(" AND d.members @> jsonb_build_object(?::text, jsonb_build_array(?::jsonb))");
                arguments.addAll(List.of(term.field, term.operand.json()));
            } else if (term.operand.kind() >= IndexValue.ELEMENT) {
                filter.append(" AND EXISTS (SELECT FROM jsonb_array_elements(CASE jsonb_typeof(d.members -> ?)"
                        + " WHEN 'array' THEN d.members -> ? END) AS element WHERE jsonb_typeof(element) = ?"
                        + " AND element = ?::jsonb)");
                arguments.addAll(List.of(term.field, term.field, term.operand.serverType(), term.operand.json()));
            } else if (term.valueComparison.equals("=")) {
                // Values of two kinds are never equal, so the kind needs no test of its own; and the planner, which
                // knows nothing of a test of the kind, would take it for a rare one and misjudge the statement.
                filter.append(" AND d.members -> ? = ?::jsonb");
                arguments.addAll(List.of(term.field, term.operand.json()));
            } else {
                filter.append(" AND jsonb_typeof(d.members -> ?) = ? AND d.members -> ? " + term.valueComparison
                        + " ?::jsonb");
                arguments.addAll(
                        List.of(term.field, term.operand.serverType(), term.field, term.operand.json()));
            }
        }
        StringBuilder order = new StringBuilder();
        for (Order by : ordering) {
            String direction = by.descending ? " DESC, " : ", ";
            order.append(SERVER_KIND + direction + "d.members -> ?" + direction);
            arguments.addAll(List.of(by.term.field, by.term.field));
        }
        arguments.add(limit == NO_LIMIT ? Long.MAX_VALUE : limit);
        return "SELECT " + id + ", community.listed_members(d.members) FROM " + from + " WHERE " + filter
                + " ORDER BY " + order + id + " COLLATE \"C\" LIMIT ?";
    }

    /** A comparison of a year's like count, as the server's table of like counts holds it, with a number. */
    private static boolean isLikeCount(Term term) {
        return term.valueComparison != null && term.operand.kind() == IndexValue.NUMBER
                && LIKE_COUNT_FIELD.matcher(term.field).matches();
    }

    private void add(String operation, String field, Object value) {
        switch (operation) {
            case "isEqualTo" -> compare(field, "=", IndexValue.of(value));
            case "isLessThan" -> compare(field, "<", IndexValue.of(value));
            case "isGreaterThan" -> compare(field, ">", IndexValue.of(value));
            case "isLessThanOrEqualTo" -> compare(field, "<=", IndexValue.of(value));
            case "isGreaterThanOrEqualTo" -> compare(field, ">=", IndexValue.of(value));
            case "ArrayContains" -> compare(field, "=", IndexValue.of(value).asElement());
            case "queryOrderedByField" -> orderBy(field, (Boolean) value);
            case "queryLimitedTo" -> limit = Math.max(0, ((Number) value).longValue());
            default -> throw new IllegalArgumentException("unknown condition " + operation);
        }
    }

    private void compare(String field, String comparison, IndexValue operand) {
        // An equality narrows the search most, so it leads.
        int position = comparison.equals("=") ? 0 : terms.size();
        terms.add(position, new Term(nextAlias(), field, "=", comparison, operand));
    }

    private void orderBy(String field, boolean descending) {
        Term term = new Term(nextAlias(), field, "<", null, new IndexValue(IndexValue.ELEMENT, null));
        terms.add(term);
        ordering.add(new Order(term, descending));
    }

    private String nextAlias() {
        return "term" + terms.size();
    }
}
