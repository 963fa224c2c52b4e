/*
 * Keeps every item as text in a map that mirrors one JSON object on disk. The typed getters go
 * through find() and the typed setters through setStringForKey(). Both lock the mutex and first
 * call loadIfNeeded(), which reads the file again once its path differs from the loaded one. Only
 * flush() saves, and only when an item has changed.
 */
#include "platform/engine/storage/UserDefault.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <charconv>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Value.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/JsonParsing.h"

namespace engine {
namespace {

using Items = std::map<std::string, std::string>;

constexpr char fileName[] = "user_defaults.json";
constexpr char logTag[] = "defaults";

/// The shortest text that reads back as exactly this number.
template <class Real>
std::string exactText(Real number) {
    // The longest shortest form of a double has 24 characters, so the conversion can't run out of
    // room.
    char buffer[32];
    return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), number).ptr};
}

// from_chars leaves the number as it was when it finds none or one out of range, so "true" gives
// 1, and "false", "" and "abc" give 0. It stops at the first character that doesn't fit: "12abc"
// gives 12.
template <class Real>
Real numberIn(const std::string& text) {
    Real number = text == "true" ? 1 : 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// Neither direction checks the encoding, so any bytes survive.
std::string serialise(const Items& items) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, text] : items) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::optional<Items> parse(const std::string& json) {
    rapidjson::Document document;
    if (parseJson(document, json).IsError() || !document.IsObject()) return std::nullopt;

    Items items;
    for (const auto& [key, text] : document.GetObject()) {
        // One item that isn't a string makes the whole file count as damaged, rather than losing
        // that item at the next save.
        if (!text.IsString()) return std::nullopt;
        items[{key.GetString(), key.GetStringLength()}].assign(text.GetString(), text.GetStringLength());
    }
    return items;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static auto* const instance = new UserDefault;
    return instance;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) {
    const auto text = find(key);
    return text ? !text->empty() && Value(*text).asBool() : fallback;
}

int UserDefault::getIntegerForKey(const std::string& key, int fallback) {
    const auto text = find(key);
    // Read as a double because setDoubleForKey() may have stored "1e+20", which an integer parse
    // would cut to 1. Each int fits a double exactly.
    return text ? Value(numberIn<double>(*text)).asInt() : fallback;
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) {
    const auto text = find(key);
    return text ? numberIn<float>(*text) : fallback;
}

double UserDefault::getDoubleForKey(const std::string& key, double fallback) {
    const auto text = find(key);
    return text ? numberIn<double>(*text) : fallback;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) {
    return find(key).value_or(fallback);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setStringForKey(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    setStringForKey(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // The float overload keeps the text short: 0.1f is stored as "0.1", not as the digits of its
    // double.
    setStringForKey(key, exactText(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    setStringForKey(key, exactText(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    const std::lock_guard lock(mutex_);
    loadIfNeeded();
    // Loading comes first, as it may empty the map. A new key starts with "", so without isNew,
    // storing "" under it would not count as a change. Storing an equal text again leaves nothing
    // to save.
    const auto [item, isNew] = items_.try_emplace(key);
    changed_ = changed_ || isNew || item->second != value;
    item->second = value;
}

bool UserDefault::flush() {
    const std::lock_guard lock(mutex_);
    if (!changed_) return true;
    // Saves to the path the items were loaded for, even if the writable directory has changed
    // since. The path can't be empty here: a change is only recorded after loading, and reload()
    // clears both.
    changed_ = !FileUtils::replaceFile(loadedPath_, serialise(items_));
    if (changed_) writeLog(LogLevel::Error, logTag, "cannot save " + loadedPath_);
    return !changed_;
}

void UserDefault::reload() {
    const std::lock_guard lock(mutex_);
    // No real path is empty, so the next access loads again and drops the old items.
    loadedPath_.clear();
    changed_ = false;
}

std::string UserDefault::getFilePath() const {
    return FileUtils::getInstance()->getWritablePath() + fileName;
}

std::optional<std::string> UserDefault::find(const std::string& key) {
    const std::lock_guard lock(mutex_);
    loadIfNeeded();
    const auto found = items_.find(key);
    return found != items_.end() ? std::optional(found->second) : std::nullopt;
}

// The caller holds the mutex. The path is noted before reading, so a missing or damaged file is
// not tried again on each access.
void UserDefault::loadIfNeeded() {
    const std::string path = getFilePath();
    if (path == loadedPath_) return;
    loadedPath_ = path;
    items_.clear();
    changed_ = false;

    const FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return;
    // A file that exists but can't be read becomes "", which is no JSON, and so is treated as
    // damaged too.
    if (auto items = parse(files->readFile(path).value_or(""))) {
        items_ = std::move(*items);
    } else {
        writeLog(LogLevel::Warning, logTag, "setting the damaged " + path + " aside");
        FileUtils::setAside(path);
    }
}

}  // namespace engine
