package com.qorvex.firebase.firestore;

import java.util.ArrayList;
import java.util.List;

/**
 * A request's conditions as one statement, for the local index or for the community server. Each condition joins the
 * index once, so a document that lacks the field never matches. Names and values are only ever arguments of the
 * statement.
 */
public final class Query {
    private static final long NO_LIMIT = -1;
    /** The kind of a member on the server, numbered as the local index numbers it. */
    private static final String SERVER_KIND = "CASE jsonb_typeof(members -> ?) WHEN 'boolean' THEN " + IndexValue.BOOLEAN
            + " WHEN 'number' THEN " + IndexValue.NUMBER + " WHEN 'string' THEN " + IndexValue.TEXT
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
     */
    String toServerSql(List<Object> arguments) {
        StringBuilder filter = new StringBuilder("collection = ?");
        arguments.add(collection);
        for (Term term : terms) {
            if (term.valueComparison == null) {
                // An ordering, which only a document that has the field passes.
                filter.append(" AND members -> ? IS NOT NULL");
                arguments.add(term.field);
            } else if (term.operand.kind() >= IndexValue.ELEMENT && term.operand.kind() < IndexValue.ELEMENT
                    + IndexValue.GEO_POINT) {
                // An element that is no array or map is matched by containment, which the server's index answers.
                filter.append(" AND members @> jsonb_build_object(?::text, jsonb_build_array(?::jsonb))");
                arguments.addAll(List.of(term.field, term.operand.json()));
            } else if (term.operand.kind() >= IndexValue.ELEMENT) {
                filter.append(" AND EXISTS (SELECT FROM jsonb_array_elements(CASE jsonb_typeof(members -> ?)"
                        + " WHEN 'array' THEN members -> ? END) AS element WHERE jsonb_typeof(element) = ?"
                        + " AND element = ?::jsonb)");
                arguments.addAll(List.of(term.field, term.field, term.operand.serverType(), term.operand.json()));
            } else {
                filter.append(" AND jsonb_typeof(members -> ?) = ? AND members -> ? " + term.valueComparison
                        + " ?::jsonb");
                arguments.addAll(
                        List.of(term.field, term.operand.serverType(), term.field, term.operand.json()));
            }
        }
        StringBuilder order = new StringBuilder();
        for (Order by : ordering) {
            String direction = by.descending ? " DESC, " : ", ";
            order.append(SERVER_KIND + direction + "members -> ?" + direction);
            arguments.addAll(List.of(by.term.field, by.term.field));
        }
        arguments.add(limit == NO_LIMIT ? Long.MAX_VALUE : limit);
        return "SELECT id, members::text FROM community.documents WHERE " + filter + " ORDER BY " + order
                + "id COLLATE \"C\" LIMIT ?";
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
