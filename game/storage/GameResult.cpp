/*
 * Turns the stored names and seconds into texts and date objects, built anew at each call.
 */
#include "game/storage/GameResult.h"

#include "qorvex/foundation/text/QXStringUtils.h"
#include "qorvex/foundation/values/QXDate.h"

namespace game {

std::string GameResult::Pair::text() const {
    return QXStringUtils::format("%s - %s", name.c_str(), outcome.c_str());
}

QXDate* GameResult::date() const {
    return QXDate::Create()->initWithTimeIntervalSince1970(time);
}

std::string GameResult::dateText() const {
    const QXDate* when = date();
    // The numbers are not padded, so five minutes and seven seconds past nine reads 9:5:7.
    return QXStringUtils::format("%d/%d/%d  %d:%d:%d", when->getYear(), when->getMonth(), when->getDay(),
                                 when->getHour(), when->getMinute(), when->getSecond());
}

}  // namespace game
