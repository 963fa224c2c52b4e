#pragma once

#include "qorvex/screens/tables/nested/QVNestedTableSelectableCell.h"

namespace qorvex {

/// One of the indented rows that a group shows while it is expanded.
class QVNestedTableSubCell : public QVNestedTableSelectableCell {
    QX_CLASS(QVNestedTableSubCell, QVNestedTableSelectableCell)

public:
    using Super::init;
    QVNestedTableSubCell* init(const std::string& identifier) override;

    /// Unchecks the row, whose last use may have been in another group.
    void prepareForReuse() override;

protected:
    Rect getItemRect() const override;
};

}  // namespace qorvex
