/*
 * Prints a colour as text; the unary plus makes a channel print as a number, not as a character.
 */
#include "platform/engine/base/Color.h"

#include <ostream>

namespace engine {

std::ostream& operator<<(std::ostream& stream, Color color) {
    return stream << "rgba(" << +color.r << ", " << +color.g << ", " << +color.b << ", " << +color.a << ')';
}

}  // namespace engine
