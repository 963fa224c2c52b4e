/*
 * Splits an alignment code into its two nibbles and uses them as one-based indexes into tables of
 * engine alignments.
 */
#include "qorvex/ui/QXAlign.h"

#include "platform/engine/graphics/Label.h"

namespace qorvex {
namespace {

// By nibble, from 1 up.
constexpr HorizontalAlignment horizontals[] = {HorizontalAlignment::Left, HorizontalAlignment::Right,
                                               HorizontalAlignment::Center};
constexpr VerticalAlignment verticals[] = {VerticalAlignment::Top, VerticalAlignment::Bottom,
                                           VerticalAlignment::Center};

}  // namespace

void alignLabel(Label& label, QXAlign align) {
    const unsigned horizontal = static_cast<unsigned>(align) & 0xf;
    const unsigned vertical = static_cast<unsigned>(align) >> 4;
    // Guards both lookups, since zero has no entry and three is the last. 0x31 passes and gives
    // Left and Center; 0x131 leaves 19 as its vertical part and is ignored.
    if (horizontal < 1 || horizontal > 3 || vertical < 1 || vertical > 3) return;
    label.setAlignment(horizontals[horizontal - 1], verticals[vertical - 1]);
}

}  // namespace qorvex
