#pragma once

#include <string>
#include <string_view>

namespace qorvex {

/// Class names taken from the compiler's own texts.
class QXFunction {
public:
    /// The name of the untyped pointer's type, without leading digits: the same for every object.
    static std::string className(void* pointer);

    /// "Foo" for "void ns::Foo::bar()", and "" for a text without "::".
    static std::string classNameFromPrettyFunction(std::string_view text);
};

}  // namespace qorvex
