/*
 * Indents the area in which the base row lays out its label and mark, and clears the check on
 * reuse.
 */
#include "qorvex/screens/tables/nested/QVNestedTableSubCell.h"

#include "qorvex/runtime/QXDevice.h"

namespace qorvex {
namespace {

constexpr float indentation = 20;

}  // namespace

QVNestedTableSubCell* QVNestedTableSubCell::init(const std::string& identifier) {
    Super::init(identifier);
    return this;
}

void QVNestedTableSubCell::prepareForReuse() {
    Super::prepareForReuse();
    uncheck();
}

Rect QVNestedTableSubCell::getItemRect() const {
    const float indent = indentation * QXDevice::baseScale;
    // The width loses what the left edge gains, so the right edge, and the mark with it, stays
    // put.
    return {indent, 0, getWidth() - indent, getHeight()};
}

}  // namespace qorvex
