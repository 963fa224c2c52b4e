/*
 * Holds all settings as one tree of values behind one mutex and answers dotted paths by walking
 * down it. The first call that needs the tree builds it from the bundle's defaults. A user's file
 * is read and converted before the lock is taken, and only the merge runs under it. The mutex
 * isn't recursive, so nothing called while it is held may come back to Settings.
 */
#include "platform/engine/storage/Settings.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "platform/engine/base/Log.h"
#include "platform/engine/storage/FileUtils.h"
#include "platform/engine/storage/JsonParsing.h"

namespace engine {
namespace {

constexpr char defaultsFile[] = "settings.json";
constexpr int maxDepth = 32;

/// What lies deeper than any setting reads as none.
Value toValue(const rapidjson::Value& json, int depth = 0) {
    // The parser sets no limit on nesting, so this check bounds the recursion. The root has depth
    // 0: a value at depth 32 is still read, one at 33 becomes none but keeps its place in its
    // array or object.
    if (json.IsNull() || depth > maxDepth) return {};
    if (json.IsBool()) return Value(json.GetBool());
    // Only numbers written as integers that fit an int stay integers: 3000000000 and 1.0 both
    // become doubles.
    if (json.IsInt()) return Value(json.GetInt());
    if (json.IsNumber()) return Value(json.GetDouble());
    if (json.IsString()) return Value(std::string(json.GetString(), json.GetStringLength()));
    if (json.IsArray()) {
        ValueVector elements;
        for (const auto& element : json.GetArray()) elements.push_back(toValue(element, depth + 1));
        return Value(std::move(elements));
    }
    ValueMap entries;
    for (const auto& [name, member] : json.GetObject()) {
        // Cut at an escaped zero byte, a name could stand for another member.
        entries[std::string(name.GetString(), name.GetStringLength())] = toValue(member, depth + 1);
    }
    return Value(std::move(entries));
}

/// None, with the reason in `error`, unless the file holds a JSON object.
Value readObject(const std::string& file, std::string& error) {
    const auto text = FileUtils::getInstance()->readFile(file);
    if (!text) {
        error = "cannot read the settings file " + file;
        return {};
    }

    rapidjson::Document document;
    if (const rapidjson::ParseResult result = parseJson(document, *text); result.IsError()) {
        const auto line = std::ranges::count(text->substr(0, result.Offset()), '\n') + 1;
        error = file + ":" + std::to_string(line) + ": " + rapidjson::GetParseError_En(result.Code());
        return {};
    }
    if (!document.IsObject()) {
        error = file + ": the settings must be one JSON object";
        return {};
    }
    return toValue(document);
}

// {"a": {"x": 5}, "b": 3} over {"a": {"x": 1, "y": 2}} gives {"a": {"x": 5, "y": 2}, "b": 3}. A
// name new to the base starts as none, so it takes the overlay's member whole. A null in the
// overlay replaces what was there.
void layOver(Value& base, const Value& overlay) {
    if (!base.isMap() || !overlay.isMap()) {
        base = overlay;
        return;
    }
    for (const auto& [name, member] : overlay.asMap()) layOver(base.editMap()[name], member);
}

// Cuts the first name off the path: "store.web_host" gives "store" and leaves "web_host", and the
// next call leaves "". The minimum matters for the last name, which has no dot after it to remove.
std::string_view takeName(std::string_view& path) {
    const std::string_view name = path.substr(0, path.find('.'));
    path.remove_prefix(std::min(path.size(), name.size() + 1));
    return name;
}

Value readDefaults() {
    std::string error;
    Value defaults = readObject(defaultsFile, error);
    if (!error.empty()) writeLog(LogLevel::Error, "settings", error);
    return defaults;
}

struct Store {
    std::mutex mutex;
    Value root = readDefaults();
};

// Never destroyed: Java threads outlive static destructors.
Store& store() {
    static auto* const instance = new Store;
    return *instance;
}

}  // namespace

Value Settings::get(std::string_view path) {
    const std::lock_guard lock(store().mutex);
    const Value* value = &store().root;
    while (!path.empty()) value = &(*value)[takeName(path)];
    // The pointer leads into the shared tree, so the result is made before the lock is released.
    return *value;
}

std::string Settings::text(std::string_view path) {
    return get(path).asString();
}

void Settings::set(std::string_view path, Value value) {
    const std::lock_guard lock(store().mutex);
    // An empty path skips the loop and replaces the whole tree.
    Value* target = &store().root;
    while (!path.empty()) target = &target->editMap()[std::string(takeName(path))];
    *target = std::move(value);
}

bool Settings::loadFile(const std::string& file, std::string& error) {
    // The user names it from the working directory, not from the bundle.
    std::error_code ignored;
    const Value overlay = readObject(std::filesystem::absolute(file, ignored), error);
    // An empty object is a map and not none, so it counts as loaded and changes nothing in a tree
    // that is a map.
    if (overlay.isNone()) return false;

    const std::lock_guard lock(store().mutex);
    layOver(store().root, overlay);
    return true;
}

void Settings::reset() {
    const std::lock_guard lock(store().mutex);
    store().root = readDefaults();
}

}  // namespace engine
