#include "qorvex/foundation/QXFunction.h"

#include <typeinfo>

namespace qorvex {
namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

bool isIdentifierCharacter(char character) {
    return isDigit(character) || character == '_' || (character >= 'a' && character <= 'z') ||
           (character >= 'A' && character <= 'Z');
}

}  // namespace

std::string QXFunction::className(void* pointer) {
    const char* name = typeid(pointer).name();
    while (isDigit(*name)) ++name;
    return name;
}

std::string QXFunction::classNameFromPrettyFunction(std::string_view text) {
    const size_t end = text.rfind("::");
    if (end == std::string_view::npos) return {};
    size_t start = end;
    while (start > 0 && isIdentifierCharacter(text[start - 1])) --start;
    return std::string(text.substr(start, end - start));
}

}  // namespace qorvex
