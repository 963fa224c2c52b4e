/*
 * Keeps finished games as dictionaries in one array on disk, oldest first, and turns them into
 * GameResult values on reading. append and read share the keys below, so the two must change
 * together. Both load the file afresh, and nothing is kept in memory between calls.
 */
#include "game/storage/ResultHistory.h"

#include <algorithm>
#include <cstdlib>

#include "game/storage/ArrayFile.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"

namespace game {
namespace {

constexpr char fileName[] = "result.plist";
constexpr long capacity = 101;

// These names are in files already saved; under a changed key, read would skip or blank the old
// entries.
constexpr char pairsKey[] = "result_data";
constexpr char dateKey[] = "result_date";
constexpr char nameKey[] = "result_name";
constexpr char outcomeKey[] = "result_penalty";

std::string textForKey(const QXDictionary* dictionary, const char* key) {
    const auto* text = kindCast<QXString>(dictionary->objectForKey(key));
    // A key without a string gives empty text, which strtol in read turns into time 0.
    return text ? text->getDescription() : std::string();
}

}  // namespace

std::vector<GameResult> ResultHistory::read() {
    std::vector<GameResult> results;
    for (Ref* element : *ArrayFile(fileName).read()) {
        const auto* entry = kindCast<QXDictionary>(element);
        const auto* pairs = entry ? kindCast<QXArray>(entry->objectForKey(pairsKey)) : nullptr;
        // An entry without an array of pairs is skipped, but one whose array is empty still counts
        // as a game.
        if (!pairs) continue;

        GameResult& result = results.emplace_back();
        result.time = std::strtol(textForKey(entry, dateKey).c_str(), nullptr, 10);
        for (Ref* each : *pairs) {
            if (const auto* pair = kindCast<QXDictionary>(each)) {
                result.pairs.push_back({textForKey(pair, nameKey), textForKey(pair, outcomeKey)});
            }
        }
    }
    // append adds at the end of the file, so the newest entry is last until here.
    std::ranges::reverse(results);
    return results;
}

bool ResultHistory::append(const GameResult& result) {
    auto* pairs = QXArray::create();
    for (const auto& [name, outcome] : result.pairs) {
        auto* pair = QXDictionary::Create();
        pair->setObject(nameKey, QXString::create(name));
        pair->setObject(outcomeKey, QXString::create(outcome));
        pairs->addObject(pair);
    }
    auto* entry = QXDictionary::Create();
    entry->setObject(pairsKey, pairs);
    entry->setObject(dateKey, QXString::create(result.time));

    const ArrayFile file(fileName);
    QXArray* entries = file.read();
    // At 101 entries the one at index 0, the oldest, makes room, and the count is 101 again after
    // the add.
    if (entries->count() >= capacity) entries->removeObjectAtIndex(0);
    entries->addObject(entry);
    return file.write(entries);
}

bool ResultHistory::remove() {
    return ArrayFile(fileName).remove();
}

}  // namespace game
