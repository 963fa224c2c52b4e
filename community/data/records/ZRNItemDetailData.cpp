/*
 * Makes random colours channel by channel and gives one to an entry that is loaded empty.
 */
#include "community/data/records/ZRNItemDetailData.h"

#include "platform/engine/base/Random.h"
#include "qorvex/foundation/values/QXColor.h"

namespace community {
namespace {

constexpr uint32_t darkestChannel = 60;
constexpr uint32_t channelLevels = 195;

uint8_t randomChannel() {
    // The remainder is 0 to 194, so a random 400 gives 60 + 10 = 70, and the sum always fits a
    // byte.
    return static_cast<uint8_t>(darkestChannel + randomNumber() % channelLevels);
}

}  // namespace

Color ZRNItemDetailData::randomColor3B() {
    return {randomChannel(), randomChannel(), randomChannel()};
}

std::string ZRNItemDetailData::randomColorString() {
    return QXColor::Create()->init(randomColor3B())->getColorString();
}

ZRNItemDetailData* ZRNItemDetailData::dataDidLoad() {
    // An entry with some data but no colour is left without one.
    if (getDatas().empty()) setColor(Value(randomColorString()));
    return this;
}

}  // namespace community
