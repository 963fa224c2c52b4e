#pragma once

#include <cstddef>
#include <string>

namespace qorvex {

/// Percent-escapes the bytes that may not stand in a URL. Delimiters such as & and = stay, so it is not for a query
/// value: see `QXString::stringByAddingPercentEscapesUsingEncoding`.
std::string toEscaped(const std::string& text);

/// Writes `byte` as it would stand in a C string literal, or the empty text when that does not fit in `size` bytes.
void chr_cstrlit(unsigned char byte, char* buffer, size_t size);

/// The same for as many bytes of `text` as fit. It always answers 0.
size_t str_cstrlit(const char* text, char* buffer, size_t size);

}  // namespace qorvex
