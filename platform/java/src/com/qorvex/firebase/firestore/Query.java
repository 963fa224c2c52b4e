package com.qorvex.firebase.firestore;

import java.util.ArrayList;
import java.util.List;

/**
 * A request's conditions as one statement. Each condition joins the index once, so a document that lacks the field never
 * matches. Names and values are only ever arguments of the statement.
 */
public final class Query {
    private static final long NO_LIMIT = -1;

    /** The rows of the index whose field, kind and value pass the two comparisons. A null comparison passes all values. */
    private record Term(String alias, String field, String kindComparison, String valueComparison, IndexValue operand) {}

    private final String collection;
    private final List<Term> terms = new ArrayList<>();
    private final List<String> ordering = new ArrayList<>();
    private long limit = NO_LIMIT;

    public Query(String collection, List<?> conditions) {
        this.collection = collection;
        for (Object element : conditions) {
            Json condition = (Json) element;
            add(condition.text("query"), condition.text("field"), condition.get("value", Object.class));
        }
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
        return "SELECT documents.id, documents.members FROM " + tables + "documents WHERE " + filter + " ORDER BY "
                + String.join("", ordering) + id + " LIMIT ?";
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
        String alias = nextAlias();
        terms.add(new Term(alias, field, "<", null, new IndexValue(IndexValue.ELEMENT, null)));
        String direction = descending ? " DESC, " : ", ";
        ordering.add(alias + ".kind" + direction + alias + ".value" + direction);
    }

    private String nextAlias() {
        return "term" + terms.size();
    }
}
