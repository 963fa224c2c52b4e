#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace qorvex {

class QXArray;

/// The SQL with a "?" in place of each conversion that `QXDatabase` knows. Their values are taken from `list` and
/// appended to `arguments`, as objects.
std::string replaceConversions(std::string_view format, va_list* list, QXArray& arguments);

}  // namespace qorvex
