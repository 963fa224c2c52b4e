/*
 * Times QXJson's reading of about one megabyte of JSON against JsonCpp's bare parse of equal text.
 * Both sides build the text before their timed loop, and the limit of 1 means that QXJson may cost
 * no more than the bare parse.
 */
#include <json/reader.h>

#include "qorvex/formats/json/QXJson.h"
#include "tools/bench/Ratio.h"

namespace qorvex {
namespace {

constexpr size_t textLength = 1 << 20;

/// A list of records, as a server would send it.
std::string serverReply() {
    std::string text = "[";
    for (int id = 0; text.size() < textLength; ++id) {
        text += R"({"id":)" + std::to_string(id) +
                R"(,"title":"오늘 점심은 \"누가\" 살까","is_public":true,"tags":["lunch","office","coffee"],)"
                R"("place":{"latitude":37.566535,"longitude":126.977969},"deleted_at":null},)";
    }
    // The last record ends in a comma, which the closing bracket overwrites; appending it would
    // leave text that is not valid JSON.
    text.back() = ']';
    return text;
}

void readValue(benchmark::State& state) {
    const std::string text = serverReply();
    for ([[maybe_unused]] auto iteration : state) {
        if (!QXJson::valueFromString(text).isVector()) state.SkipWithError("the text was not read");
    }
}

void parseBareJson(benchmark::State& state) {
    const std::string text = serverReply();
    for ([[maybe_unused]] auto iteration : state) {
        Json::Value root;
        if (!Json::Reader().parse(text, root, /*collectComments=*/false))
            state.SkipWithError("the text was not parsed");
    }
}

BENCH_RATIO(json, readValue, parseBareJson, 1);

}  // namespace
}  // namespace qorvex
