#pragma once

#include <array>
#include <string>
#include <string_view>

/// Base64 in three alphabets, which differ in their last two characters: +/ (standard), -_ (URL) and ./ (crypt).
namespace qorvex::mime {

/// The value of each ASCII character, or -1 for one outside the alphabet.
using ReverseTable = std::array<int, 128>;

/// Padded, in lines of 76 characters. The last line ends in a break too.
std::string encode_base64(std::string_view bytes, std::string_view lineBreak = "\n");
/// Padded, on one line.
std::string encode_base64url(std::string_view bytes);
/// Not padded, on one line.
std::string encode_base64crypt(std::string_view bytes);

/// A `pad` of 0 means no padding, and a `lineLength` below 1 no line breaks.
std::string encode_base64basic(std::string_view bytes, std::string_view alphabet, char pad, std::string_view lineBreak,
                               int lineLength);

/// The decoders skip what is not in their alphabet and need no padding. A character left over or a wrong amount of
/// padding gives false, and leaves `bytes` as it was.
bool decode_base64(std::string_view text, std::string& bytes);
bool decode_base64url(std::string_view text, std::string& bytes);
bool decode_base64crypt(std::string_view text, std::string& bytes);
bool decode_base64basic(std::string_view text, std::string& bytes, const ReverseTable& table);

}  // namespace qorvex::mime
