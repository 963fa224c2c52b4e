#include "qorvex/foundation/text/QXString.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string_view>
#include <utility>

#include "platform/engine/base/SaturatingCast.h"
#include "platform/engine/storage/FileUtils.h"
#include "qorvex/foundation/QXFoundationFunction.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/files/QXFileManager.h"
#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXFont.h"
#include "qorvex/runtime/QXDevice.h"
#include "qorvex/runtime/java/QXJni.h"

namespace qorvex {

namespace {

constexpr size_t longestAppendedText = 16383;

const std::string& textOf(const QXString* string) {
    static const std::string empty;
    return string ? string->stdValue() : empty;
}

}  // namespace

QXString* QXString::create(const char* text) {
    return create(std::string(text ? text : ""));
}

QXString* QXString::create(std::string text) {
    QXString* string = Create();
    if (string) string->text_ = std::move(text);
    return string;
}

QXString* QXString::create(const QXString* other) {
    return create(textOf(other));
}

QXString* QXString::create(long value) {
    return create(std::to_string(value));
}

QXString* QXString::create(const unsigned short* chars, unsigned long length) {
    QXString* string = chars ? Create() : nullptr;
    if (string) string->initWithData_length_encoding(chars, length, defaultCStringEncoding());
    return string;
}

QXString* QXString::createWithUTF8String(const char* text) {
    return create(text);
}

QXString* QXString::createWithFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    QXString* string = create(QXStringUtils::formatAndValist(format, arguments));
    va_end(arguments);
    return string;
}

QXString* QXString::createWithCapacity(unsigned long /*capacity*/) {
    return Create();
}

QXString* QXString::stringWithContentsOfFile(const QXString* path, unsigned encoding, QXError** error) {
    QXString* string = Create();
    return string && string->initWithContentsOfFile_usedEncoding_error(path, encoding, error) ? string : nullptr;
}

QXString* QXString::init(const char* text) {
    setString(text);
    return this;
}

bool QXString::initWithFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const bool formatted = initWithFormatAndValist(format, arguments);
    va_end(arguments);
    return formatted;
}

bool QXString::initWithFormatAndValist(const char* format, va_list arguments) {
    text_ = QXStringUtils::formatAndValist(format, arguments);
    return true;
}

bool QXString::initWithCapacity(unsigned long /*capacity*/) {
    return true;
}

bool QXString::initWithCharacters_length(const void* chars, unsigned long length) {
    if (!chars) return false;
    text_.assign(static_cast<const char*>(chars), length);
    return true;
}

bool QXString::initWithData_length_encoding(const void* bytes, unsigned long length, unsigned /*encoding*/) {
    if (bytes) initWithCharacters_length(bytes, strnlen(static_cast<const char*>(bytes), length));
    return true;
}

bool QXString::initWithContentsOfFile_usedEncoding_error(const QXString* path, unsigned encoding, QXError** /*error*/) {
    const auto bytes = FileUtils::getInstance()->readFile(textOf(path));
    return bytes && initWithData_length_encoding(bytes->data(), bytes->size(), encoding);
}

void QXString::setString(const char* text) {
    text_ = text ? text : "";
}

QXString* QXString::appendString(const QXString* other) {
    text_ += textOf(other);
    return this;
}

QXString* QXString::appendFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string addition = QXStringUtils::formatAndValist(format, arguments);
    va_end(arguments);

    // A cut through a character would leave a text that is no longer UTF-8.
    size_t kept = std::min(addition.size(), longestAppendedText);
    while (kept > 0 && kept < addition.size() && (static_cast<unsigned char>(addition[kept]) & 0xC0) == 0x80) --kept;
    text_.append(addition, 0, kept);
    return this;
}

const char* QXString::fileSystemRepresentation() const {
    return QXFileManager::Instance()->fileSystemRepresentationWithPath(charValue());
}

int QXString::intValue() const {
    return static_cast<int>(std::strtol(charValue(), nullptr, 10));
}

long QXString::longValue() const {
    char* integerEnd = nullptr;
    char* realEnd = nullptr;
    const long integer = std::strtol(charValue(), &integerEnd, 10);
    const double real = std::strtod(charValue(), &realEnd);
    // A double cannot hold every long, so it serves only for a text that is more than digits.
    return realEnd > integerEnd ? saturatingCast<long>(real) : integer;
}

float QXString::floatValue() const {
    return static_cast<float>(doubleValue());
}

double QXString::doubleValue() const {
    return std::strtod(charValue(), nullptr);
}

bool QXString::boolValue() const {
    const std::string word = QXStringUtils::lowercase(charValue());
    return word == "1" || word == "yes" || word == "true";
}

QXString* QXString::stringValue() const {
    return clone();
}

unsigned QXString::length() const {
    return QXStringUtils::length(text_);
}

unsigned short QXString::characterAtIndex(unsigned long index) const {
    return index < text_.size() ? static_cast<unsigned short>(static_cast<signed char>(text_[index])) : 0;
}

std::string QXString::UTF8CharacterAtIndex(unsigned long index) const {
    return index < text_.size() ? text_.substr(index, 1) : std::string();
}

unsigned QXString::hash() const {
    auto hash = static_cast<uint32_t>(text_.size());
    for (const char byte : text_) hash = std::rotl(hash, 5) ^ static_cast<uint32_t>(static_cast<signed char>(byte));
    return hash & 0x7FFFFFFF;
}

Size QXString::sizeWithFont(const QXFont* font, Size size) const {
    if (!font) return Size::ZERO;
    const float fontSize = font->getFontSize() * (font->getAutoresize() ? QXDevice::scaledDensity : 1);
    const float width = fontSize * static_cast<float>(length());
    if (width <= size.width || size.width <= 0) return {width, fontSize};
    return {size.width, fontSize * std::ceil(width / size.width)};
}

bool QXString::isEqualToString(const QXString* other) const {
    return QXStringUtils::isEqual(text_, textOf(other));
}

bool QXString::hasPrefix(const QXString* prefix) const {
    return QXStringUtils::hasPrefix(text_, textOf(prefix));
}

bool QXString::hasSuffix(const QXString* suffix) const {
    return QXStringUtils::hasSuffix(text_, textOf(suffix));
}

QXRange QXString::rangeOfString(const QXString* needle) const {
    const size_t found = text_.find(textOf(needle));
    if (found == std::string::npos) return {QXRange::notFound, 0};
    return {static_cast<long>(found), qorvex::length(needle)};
}

int QXString::compare(const QXString* other) const {
    return QXFoundationFunction::comparisonString(text_, textOf(other));
}

int QXString::numericCompare(const QXString* other) const {
    const float own = floatValue();
    const float others = other ? other->floatValue() : 0;
    return (own > others) - (own < others);
}

QXString* QXString::substringWithRange(const QXRange& range) const {
    return qorvex::substringWithRange(this, range);
}

QXString* QXString::substringFromIndex(long index) const {
    return substringWithRange({index, static_cast<long>(length() - static_cast<unsigned long>(index))});
}

QXString* QXString::substringToIndex(long index) const {
    return substringWithRange({0, index});
}

QXArray* QXString::split(unsigned short separator) const {
    QXArray* tokens = QXArray::create();
    for (const Value& token : QXStringUtils::split(text_, separator)) tokens->addObject(create(token.asString()));
    return tokens;
}

QXString* QXString::replace(const QXString* from, const QXString* to) const {
    return create(QXStringUtils::replace(text_, textOf(from), textOf(to)));
}

QXString* QXString::lowercaseString() const {
    return create(QXStringUtils::lowercase(text_));
}

QXString* QXString::uppercaseString() const {
    return create(QXStringUtils::uppercase(text_));
}

QXString* QXString::commaDecimalString() const {
    return create(QXStringUtils::groupThousands(text_));
}

QXString* QXString::stringByAddingPercentEscapesUsingEncoding(unsigned /*encoding*/) const {
    if (const auto escape =
            jni::Method::findStatic("com/qorvex/QorvexBridge", "stringByAddingPercentEscapesUsingEncoding",
                                    "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;")) {
        JNIEnv* env = QXJni::getJNIEnv();
        return create(escape.call<std::string>(QXJni::clientStringFromStdString(env, text_),
                                               QXJni::clientStringFromStdString(env, "UTF-8")));
    }

    std::string escaped;
    for (const char byte : text_) escaped += QXStringUtils::format("%%%02X", static_cast<unsigned char>(byte));
    return create(std::move(escaped));
}

std::string QXString::wStringToString(const std::wstring& wide) {
    std::string text;
    for (const wchar_t character : wide) text += static_cast<char>(character);
    return text;
}

std::wstring QXString::stringToWString(const std::string& text) {
    std::wstring wide;
    for (const char byte : text) wide += static_cast<wchar_t>(static_cast<signed char>(byte));
    return wide;
}

size_t QXString::charToWChar(wchar_t* destination, const char* source) {
    return source ? std::mbstowcs(destination, source, std::strlen(source) + 1) : 0;
}

size_t QXString::wCharToChar(char* destination, const wchar_t* source) {
    return source ? std::wcstombs(destination, source, std::wcslen(source) + 1) : 0;
}

QXString* QXString::clone() const {
    return create(text_);
}

const char* charValue(const QXString* string) {
    return textOf(string).c_str();
}

int intValue(const QXString* string) {
    return string ? string->intValue() : 0;
}

bool boolValue(const QXString* string) {
    return string && string->boolValue();
}

unsigned length(const QXString* string) {
    return string ? string->length() : 0;
}

bool isEqualToString(const QXString* string, const QXString* other) {
    return string && string->isEqualToString(other);
}

QXString* substringWithRange(const QXString* string, const QXRange& range) {
    if (!QXStringUtils::checkRange(textOf(string), range)) return nullptr;
    return QXString::create(QXStringUtils::substringWithRange(textOf(string), range));
}

char up_char(char byte) {
    return _up_char_(byte);
}

char low_char(char byte) {
    return _low_char_(byte);
}

}  // namespace qorvex
