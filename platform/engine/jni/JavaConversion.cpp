/*
 * Converts strings, string arrays and byte arrays between C++ and Java. Text is decoded to single
 * code points and encoded again: takeCharacter and the UTF-16 append lead towards Java,
 * utf16ToUtf8 and the UTF-8 append lead back. Byte arrays are copied as they are. New Java objects
 * pass through allocated, so a failure gives null with no exception pending.
 */
#include "platform/engine/jni/JavaConversion.h"

#include <cstdint>

namespace engine::jni {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr char32_t firstSupplementary = 0x10000;
constexpr char32_t lastCharacter = 0x10FFFF;
constexpr char32_t highSurrogates = 0xD800;
constexpr char32_t lowSurrogates = 0xDC00;

bool isSurrogate(char32_t code) {
    // Clearing the low 11 bits maps the whole range 0xD800 to 0xDFFF onto 0xD800.
    return (code & ~0x7FFu) == highSurrogates;
}

/// Takes one character off the front of `text`. At a malformed sequence it takes one byte and gives nothing.
std::optional<char32_t> takeCharacter(std::string_view& text) {
    const auto lead = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;
    // Below 0xC0 this is a stray trail byte; from 0xF8 up it starts no valid sequence.
    if (lead < 0xC0 || lead >= 0xF8) return std::nullopt;

    const size_t trailCount = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    if (text.size() < trailCount) return std::nullopt;
    // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 trail bytes. For E2 82 AC it
    // leaves 2, and the trail bytes make that 0x82 and then 0x20AC.
    char32_t code = lead & (0x3F >> trailCount);
    for (const char byte : text.substr(0, trailCount)) {
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (byte & 0x3F);
    }

    constexpr char32_t smallest[] = {0, 0x80, 0x800, firstSupplementary};
    // Refuses characters written longer than needed, such as C0 80, which decodes to 0 although
    // two bytes must hold at least 0x80.
    if (code < smallest[trailCount] || code > lastCharacter || isSurrogate(code)) return std::nullopt;
    // The trail bytes are consumed only now, so after a failure the caller goes on at the byte
    // right behind the lead.
    text.remove_prefix(trailCount);
    return code;
}

void append(std::u16string& units, char32_t code) {
    if (code < firstSupplementary) return units.push_back(static_cast<char16_t>(code));
    // Example: 0x1F600 leaves 0xF600, whose upper ten bits 0x3D give 0xD83D and whose lower ten
    // bits 0x200 give 0xDE00.
    code -= firstSupplementary;
    units.push_back(static_cast<char16_t>(highSurrogates + (code >> 10)));
    units.push_back(static_cast<char16_t>(lowSurrogates + (code & 0x3FF)));
}

void append(std::string& text, char32_t code) {
    constexpr uint8_t leads[] = {0, 0xC0, 0xE0, 0xF0};
    int trailCount = code < 0x80 ? 0 : code < 0x800 ? 1 : code < firstSupplementary ? 2 : 3;
    // The lead takes the topmost bits and the loop adds six per trail byte: 0x20AC becomes E2, 82,
    // AC.
    text.push_back(static_cast<char>(leads[trailCount] | code >> 6 * trailCount));
    while (trailCount-- > 0) text.push_back(static_cast<char>(0x80 | (code >> 6 * trailCount & 0x3F)));
}

/// A failed allocation leaves an exception pending, which no later call may meet.
template <class T>
LocalRef<T> allocated(T reference) {
    if (!reference) clearException("allocation");
    return LocalRef(reference);
}

}  // namespace

std::optional<std::u16string> utf8ToUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const auto code = takeCharacter(text);
        // Strict, unlike toJavaString: one malformed byte rejects the whole text. Empty text is
        // valid and gives an empty string.
        if (!code) return std::nullopt;
        append(units, *code);
    }
    return units;
}

std::string utf16ToUtf8(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        // Both halves must be present and in order. D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600, and the increment of i skips the second half.
        if ((code & 0xFC00) == highSurrogates && i + 1 < units.size() && (units[i + 1] & 0xFC00) == lowSurrogates) {
            code = firstSupplementary + ((code - highSurrogates) << 10) + (units[++i] - lowSurrogates);
        }
        append(text, isSurrogate(code) ? replacementCharacter : code);
    }
    return text;
}

LocalRef<jstring> toJavaString(std::string_view text) {
    std::u16string units;
    // Enough for any input, since no character needs more UTF-16 units than it has UTF-8 bytes.
    units.reserve(text.size());
    while (!text.empty()) append(units, takeCharacter(text).value_or(replacementCharacter));
    return toJavaString(units);
}

LocalRef<jstring> toJavaString(std::u16string_view units) {
    JNIEnv* java = env();
    if (!java) return nullptr;
    return allocated(java->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size())));
}

std::string toString(jstring text) {
    if (!text) return {};
    JNIEnv* java = env();
    const jsize length = java->GetStringLength(text);
    std::u16string units(length, u'\0');
    java->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return utf16ToUtf8(units);
}

LocalRef<jobjectArray> toJavaStrings(std::span<const std::string> texts) {
    JNIEnv* java = env();
    if (!java) return nullptr;
    const auto count = static_cast<jsize>(texts.size());
    auto array = allocated(java->NewObjectArray(count, findClass("java/lang/String"), nullptr));
    // The temporary string reference is dropped after each element, so a long array does not fill
    // the local reference table.
    for (jsize i = 0; array && i < count; ++i) java->SetObjectArrayElement(array, i, toJavaString(texts[i]));
    return array;
}

std::vector<std::string> toStrings(jobjectArray texts) {
    if (!texts) return {};
    JNIEnv* java = env();
    std::vector<std::string> result;
    for (jsize i = 0, count = java->GetArrayLength(texts); i < count; ++i) {
        // As above, each element's local reference lives for one pass only.
        result.push_back(toString(LocalRef(static_cast<jstring>(java->GetObjectArrayElement(texts, i)))));
    }
    return result;
}

LocalRef<jbyteArray> toJavaBytes(std::string_view bytes) {
    JNIEnv* java = env();
    if (!java) return nullptr;
    const auto count = static_cast<jsize>(bytes.size());
    auto array = allocated(java->NewByteArray(count));
    if (array) java->SetByteArrayRegion(array, 0, count, reinterpret_cast<const jbyte*>(bytes.data()));
    return array;
}

std::string toBytes(jbyteArray bytes) {
    if (!bytes) return {};
    JNIEnv* java = env();
    const jsize count = java->GetArrayLength(bytes);
    std::string result(count, '\0');
    java->GetByteArrayRegion(bytes, 0, count, reinterpret_cast<jbyte*>(result.data()));
    return result;
}

}  // namespace engine::jni
