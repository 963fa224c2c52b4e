/*
 * Compares reading a saved history of 101 games, with 100 results each, into collections with
 * tinyxml2 parsing an equal file. Each side writes the file to a temporary directory of its own
 * before its loop, so only the reading is timed. The limit lets it cost four times the bare parse.
 */
#include <tinyxml2.h>

#include "platform/engine/base/AutoreleasePool.h"
#include "qorvex/formats/plist/QXPropertyListSerialization.h"
#include "qorvex/foundation/collections/QXArray.h"
#include "qorvex/foundation/collections/QXDictionary.h"
#include "qorvex/foundation/text/QXString.h"
#include "tools/bench/Ratio.h"
#include "tools/drive/TemporaryDirectory.h"

namespace qorvex {
namespace {

constexpr int gameCount = 101;
constexpr int playerCount = 100;

QXDictionary* finishedGame() {
    auto* results = QXArray::create();
    for (int player = 0; player < playerCount; ++player) {
        auto* result = QXDictionary::Create();
        result->setObject("result_name", QXString::createWithFormat("Player %d", player));
        result->setObject("result_penalty", QXString::createWithFormat("벌칙 %d", player));
        results->addObject(result);
    }
    auto* game = QXDictionary::Create();
    game->setObject("result_data", results);
    game->setObject("result_date", QXString::create("1700000000"));
    return game;
}

std::string writeHistory(const drive::TemporaryDirectory& folder) {
    auto* history = QXArray::create();
    for (int game = 0; game < gameCount; ++game) history->addObject(finishedGame());
    std::string path = folder.path() / "result.plist";
    QXPropertyListSerialization::writePropertyList(history, path);
    // Objects left in the pool by the building would otherwise be released in the first timed
    // iteration, which drains the pool as well.
    AutoreleasePool::drain();
    return path;
}

void readHistory(benchmark::State& state) {
    const drive::TemporaryDirectory folder;
    const std::string path = writeHistory(folder);
    for ([[maybe_unused]] auto iteration : state) {
        Ref* history = QXPropertyListSerialization::propertyListWithPath(path, typeid(QXArray*).name());
        if (count(kindCast<QXArray>(history)) != gameCount) state.SkipWithError("the history was not read");
        // Drained within the loop, so that releasing pooled objects counts as part of the cost and
        // they do not pile up.
        AutoreleasePool::drain();
    }
}

void parseBareXml(benchmark::State& state) {
    const drive::TemporaryDirectory folder;
    const std::string path = writeHistory(folder);
    for ([[maybe_unused]] auto iteration : state) {
        // Declared within the loop, so that freeing the tree is timed along with building it.
        tinyxml2::XMLDocument document;
        if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) state.SkipWithError("the history was not parsed");
    }
}

BENCH_RATIO(plist, readHistory, parseBareXml, 4);

}  // namespace
}  // namespace qorvex
