/*
 * Compares cell places and converts them to and from a number and a text. `hash` and
 * `QXIndexPathFromHash` are inverses, as are `getDescription` and `QXIndexPathFromString`, so each
 * pair must change together.
 */
#include "qorvex/foundation/values/QXIndexPath.h"

#include <compare>
#include <tuple>

#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXRange.h"

namespace qorvex {

namespace {

// Section 2, row 5 packs to 2000005; dividing gives back 2, and the remainder is 5. Row 1000000 of
// section 0 would equal row 0 of section 1.
constexpr unsigned long rowsPerSection = 1000000;

int numberWithout(const Value& token, const char* bracket) {
    return Value(QXStringUtils::replace(token.asString(), bracket, "")).asInt();
}

}  // namespace

QXIndexPath* QXIndexPath::init(unsigned long section, unsigned long row) {
    this->section = section;
    this->row = row;
    return this;
}

QXIndexPath* QXIndexPath::init(const QXIndexPath& other) {
    return init(other.section, other.row);
}

unsigned long QXIndexPath::hash() const {
    return row + section * rowsPerSection;
}

int QXIndexPath::compare(const QXIndexPath* other) const {
    if (!other) return 1;
    // The section decides first: section 1, row 9 comes before section 2, row 0.
    const auto order = std::tie(section, row) <=> std::tie(other->section, other->row);
    return std::is_gt(order) - std::is_lt(order);
}

bool QXIndexPath::isEqual(const QXIndexPath* other) const {
    return other && section == other->section && row == other->row;
}

std::string QXIndexPath::getDescription() const {
    return QXStringUtils::format("[%d,%d]", static_cast<int>(row), static_cast<int>(section));
}

QXIndexPath* QXIndexPath::clone() const {
    return Create()->init(section, row);
}

QXIndexPath* QXIndexPathFromHash(unsigned long hash) {
    return QXIndexPath::Create()->init(hash / rowsPerSection, hash % rowsPerSection);
}

QXIndexPath* QXIndexPathFromString(const std::string& text) {
    const ValueVector tokens = QXStringUtils::split(text, ',');
    if (tokens.size() < 2) return QXIndexPath::Create()->init(QXRange::notFound, QXRange::notFound);
    // "[5,2]" splits into "[5" and "2]", which lose their brackets and become row 5 and section 2.
    return QXIndexPath::Create()->init(numberWithout(tokens[1], "]"), numberWithout(tokens[0], "["));
}

void initialize() {}

}  // namespace qorvex
