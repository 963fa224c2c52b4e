#pragma once

#include <string>

#include "qorvex/foundation/QXObject.h"

namespace qorvex {

/// The place of a cell in a table or a grid.
class QXIndexPath : public QXObject, public Clonable {
    QX_CLASS(QXIndexPath, QXObject)

public:
    using Super::init;
    virtual QXIndexPath* init(unsigned long section, unsigned long row);
    virtual QXIndexPath* init(const QXIndexPath& other);

    /// Serves as a dictionary key. It is unique while rows stay below a million.
    unsigned long hash() const;
    /// -1, 0 or 1, by section and then by row. Null comes before every path.
    virtual int compare(const QXIndexPath* other) const;
    bool isEqual(const QXIndexPath* other) const;

    /// "[row,section]", the reverse of the order that `init` takes.
    std::string getDescription() const override;
    QXIndexPath* clone() const override;

    unsigned long row = 0;
    unsigned long section = 0;
};

QXIndexPath* QXIndexPathFromHash(unsigned long hash);

/// Reads "[row,section]". A text without two parts gives `QXRange::notFound` for both.
QXIndexPath* QXIndexPathFromString(const std::string& text);

/// Index paths need no set-up, so this does nothing.
void initialize();

}  // namespace qorvex
