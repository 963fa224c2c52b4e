/*
 * Keeps the registry of named pages and the state of the one opened last. `open` clears the old
 * condition and failure before it runs the page, which may then set new ones; later frames poll
 * `isReady` and `throwIfFailed`.
 */
#include "tools/drive/Page.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

namespace drive {
namespace {

// A static inside a function exists from its first use, so pages that register during static
// initialization find the map whatever the order of the files.
std::map<std::string, Page::Show, std::less<>>& pages() {
    static std::map<std::string, Page::Show, std::less<>> byName;
    return byName;
}

std::function<bool()> awaited;
std::string opened;
std::optional<std::string> failure;

}  // namespace

Page::Page(const std::string& name, Show show) {
    if (!pages().try_emplace(name, show).second) throw std::logic_error("two pages are named " + name);
}

std::vector<std::string> Page::names() {
    std::vector<std::string> names;
    for (const auto& [name, show] : pages()) names.push_back(name);
    return names;
}

void Page::open(std::string_view name) {
    const auto page = pages().find(name);
    if (page == pages().end()) throw std::runtime_error("no page is named \"" + std::string(name) + "\"");
    awaited = nullptr;
    opened = page->first;
    failure.reset();
    try {
        page->second();
    } catch (const std::exception& error) {
        awaited = nullptr;
        throw CannotOpen("the page \"" + page->first + "\" cannot open: " + error.what());
    }
}

void Page::fail(const std::string& reason) {
    failure = reason;
}

void Page::throwIfFailed() {
    if (!failure) return;
    awaited = nullptr;
    throw CannotOpen("the page \"" + opened + "\" cannot open: " + *std::exchange(failure, std::nullopt));
}

void Page::awaitCondition(std::function<bool()> condition) {
    awaited = std::move(condition);
}

bool Page::isReady() {
    // Once the condition has held it is dropped, so the page stays ready even if it would turn
    // false again.
    if (awaited && awaited()) awaited = nullptr;
    return !awaited;
}

}  // namespace drive
