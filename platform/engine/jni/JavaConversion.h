#pragma once

#include <jni.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/jni/JavaRef.h"

/// Text always crosses as UTF-16, because the JVM's own "UTF-8" is a modified form that corrupts emoji.
/// Null reads as empty, and without a JVM every new Java value is null.
namespace engine::jni {

/// Nothing for malformed UTF-8.
std::optional<std::u16string> utf8ToUtf16(std::string_view text);
/// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view units);

/// Each malformed byte becomes U+FFFD.
LocalRef<jstring> toJavaString(std::string_view text);
LocalRef<jstring> toJavaString(std::u16string_view units);
std::string toString(jstring text);

LocalRef<jobjectArray> toJavaStrings(std::span<const std::string> texts);
std::vector<std::string> toStrings(jobjectArray texts);

LocalRef<jbyteArray> toJavaBytes(std::string_view bytes);
std::string toBytes(jbyteArray bytes);

}  // namespace engine::jni
